/*
 * Tests IntegerOfText. It reads an optional sign and digits after leading spaces, stops at the
 * first other character, gives 0 when no digits come first, and clamps to the int range.
 */
#include "video/integer_text.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(IntegerTextTest, ReadsTheLeadingWholeNumber) {
  const std::pair<const char*, int> cases[] = {
      {"3", 3},   {" 12", 12},
      {"5次", 5}, {"-2", -2},
      {"+7", 7},  {"", 0},
      {"abc", 0}, {"三", 0},
      {"-", 0},   {"99999999999", 2147483647},
      {"1.5", 1}, {"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(IntegerOfText(text), value) << text;
}

}  // namespace
}  // namespace shiliu
