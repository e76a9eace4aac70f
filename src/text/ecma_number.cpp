#include "text/ecma_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace shiliu {

std::string EcmaNumberToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  // Shortest round-trip digits in scientific form, e.g. "-1.2345e+05".
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t ePos = scientific.find('e');
  const bool negative = scientific.front() == '-';

  std::string digits;  // the significant digits, no sign and no point
  for (char c : scientific.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
    if (c != '.') digits.push_back(c);
  }
  // value = 0.digits x 10^n, the layout the number-to-string algorithm works with.
  std::string_view exponent = scientific.substr(ePos + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  int e = 0;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), e);
  const int n = e + 1;
  const int k = static_cast<int>(digits.size());

  std::string text = negative ? "-" : "";
  if (k <= n && n <= 21) {
    text += digits;
    text.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    text += digits.substr(0, static_cast<size_t>(n));
    text += '.';
    text += digits.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    text += "0.";
    text.append(static_cast<size_t>(-n), '0');
    text += digits;
  } else {
    text += digits.front();
    if (k > 1) {
      text += '.';
      text += digits.substr(1);
    }
    text += n - 1 < 0 ? "e-" : "e+";
    text += std::to_string(std::abs(n - 1));
  }
  return text;
}

}  // namespace shiliu
