/*
 * Checks EcmaNumberToString against script-language number text: shortest round-trip digits, plain
 * form below 1e21 and down to 1e-6, exponent form outside that range, and special spellings for
 * zero, infinities and NaN.
 */
#include "text/ecma_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace shiliu {
namespace {

// The 9007199254740993 literal already rounds to 2^53 as a double, so its text ends in 2.
TEST(EcmaNumber, LayoutOfShortestDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1080, "1080"},
      {-3, "-3"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {999999999999999900000.0, "999999999999999900000"},
      {1e-7, "1e-7"},
      {1.234e-6, "0.000001234"},
      {1.5e-7, "1.5e-7"},
      {-2.5e25, "-2.5e+25"},
      {9007199254740993.0, "9007199254740992"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(EcmaNumberToString(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace shiliu
