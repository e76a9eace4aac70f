/*
 * Turns a member-access path into a list of steps in one left-to-right scan. ParseJsonPath reads
 * an optional leading name, then loops over dot-names and bracket steps. ReadName and ReadBracket
 * each advance the shared position and append one step, and any step that fails makes the whole
 * parse return nothing. The empty path yields an empty list rather than nothing.
 */
#include "text/json_path.h"

#include <cstdint>
#include <utility>

namespace shiliu {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every byte at or above 0x80 counts, so a multi-byte UTF-8 character is taken byte by byte
// without being decoded.
bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '$' ||
         u >= 0x80;
}

// The character a backslash escape inside a quoted name stands for.
char EscapedChar(char c) {
  switch (c) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'v':
      return '\v';
    case '0':
      return '\0';
    default:
      // Any other character stands for itself: a backslash before a quote or a backslash gives
      // that character, and one before "x" gives "x".
      return c;
  }
}

// Reads a name at `pos`; false when there is none.
bool ReadName(std::string_view path, size_t& pos, std::vector<JsonPathStep>& steps) {
  const size_t start = pos;
  // A leading digit, or no name character at all, fails; so ".a" fails at the start and "a." fails
  // after its dot.
  if (pos >= path.size() || IsDigit(path[pos])) return false;
  while (pos < path.size() && IsNameChar(path[pos])) ++pos;
  if (pos == start) return false;
  steps.push_back({false, std::string(path.substr(start, pos - start)), 0});
  return true;
}

// Reads a bracket step "[...]" starting at the "[" at `pos`; false when it is malformed.
bool ReadBracket(std::string_view path, size_t& pos, std::vector<JsonPathStep>& steps) {
  ++pos;  // "["
  if (pos >= path.size()) return false;
  JsonPathStep step;
  const char quote = path[pos];
  if (quote == '\'' || quote == '"') {
    ++pos;
    while (pos < path.size() && path[pos] != quote) {
      if (path[pos] == '\\') {
        if (++pos >= path.size()) return false;
        step.name.push_back(EscapedChar(path[pos]));
      } else {
        step.name.push_back(path[pos]);
      }
      ++pos;
    }
    if (pos >= path.size()) return false;
    ++pos;  // closing quote
  } else {
    // Only unsigned decimal digits are accepted, so "[-1]" and "[ 0]" fail; "[007]" gives index 7.
    if (!IsDigit(quote)) return false;
    step.isIndex = true;
    for (; pos < path.size() && IsDigit(path[pos]); ++pos) {
      const size_t digit = static_cast<size_t>(path[pos] - '0');
      // Saturates instead of wrapping: the test holds exactly when index * 10 + digit would pass
      // SIZE_MAX, and once the index is SIZE_MAX it stays there for every further digit.
      step.index = step.index > (SIZE_MAX - digit) / 10 ? SIZE_MAX : step.index * 10 + digit;
    }
  }
  if (pos >= path.size() || path[pos] != ']') return false;
  ++pos;
  steps.push_back(std::move(step));
  return true;
}

}  // namespace

std::optional<std::vector<JsonPathStep>> ParseJsonPath(std::string_view path) {
  std::vector<JsonPathStep> steps;
  size_t pos = 0;
  if (!path.empty() && path.front() != '[' && !ReadName(path, pos, steps)) return std::nullopt;
  while (pos < path.size()) {
    const char c = path[pos];
    bool ok = false;
    if (c == '.') {
      ++pos;
      ok = ReadName(path, pos, steps);
    } else if (c == '[') {
      ok = ReadBracket(path, pos, steps);
    }
    if (!ok) return std::nullopt;
  }
  return steps;
}

}  // namespace shiliu
