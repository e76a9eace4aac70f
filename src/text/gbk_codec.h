#pragma once

#include <string>
#include <string_view>

namespace shiliu {

// Conversions at the edge where text meets GBK bytes: the settings file, the collection
// data file and the welcome page are stored as GBK (code page 936); inside the program
// every text is UTF-8.

// GBK bytes to UTF-8 text. A byte sequence that is not valid GBK becomes "?".
std::string GbkBytesToUtf8(std::string_view gbk);

// UTF-8 text to GBK bytes. A character GBK cannot hold becomes "?", one outside the
// Basic Multilingual Plane "??" (one per UTF-16 unit); an invalid UTF-8 byte "?".
std::string Utf8ToGbkBytes(std::string_view utf8);

}  // namespace shiliu
