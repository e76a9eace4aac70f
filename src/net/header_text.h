#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shiliu {

// Small text helpers shared by the header and cookie handling of the network layer.

// The text without spaces and tabs at either end.
std::string TrimSpaces(std::string_view text);

// Whether text begins with prefix, ASCII letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Position of the first occurrence of needle in text at or after from, ASCII letters
// compared without case; npos when there is none.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from = 0);

// Splits a header text into lines at line breaks (CR LF, or a bare LF).
std::vector<std::string> SplitHeaderLines(std::string_view text);

}  // namespace shiliu
