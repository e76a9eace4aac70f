/*
 * Case-insensitive ASCII matching, trimming and line splitting for header text; each function
 * reads a string_view and copies only what it returns.
 */
#include "net/header_text.h"

#include <algorithm>
#include <cctype>

namespace shiliu {
namespace {

bool SameLetter(char a, char b) {
  // Casting to unsigned char keeps bytes above 127 valid arguments for std::tolower.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

std::string TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), SameLetter);
}

size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
  if (from > text.size()) return std::string_view::npos;
  const auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                               needle.begin(), needle.end(), SameLetter);
  // An empty needle matches at from, even when from equals the text's size.
  return hit == text.end() && !needle.empty() ? std::string_view::npos
                                              : static_cast<size_t>(hit - text.begin());
}

std::vector<std::string> SplitHeaderLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    // Text without a line feed gives one line; a trailing line feed gives an empty last line, and
    // empty text gives one empty line.
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace shiliu
