/*
 * Reads a leading integer after spaces or tabs and an optional sign, stopping at the first
 * non-digit; no digits give 0, and overflow clamps to INT_MAX or INT_MIN.
 */
#include "video/integer_text.h"

#include <climits>

namespace shiliu {

int IntegerOfText(std::string_view text) {
  size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // The check after each digit keeps the long long from overflowing: " -3000000000" returns
    // INT_MIN.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace shiliu
