#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shiliu {

// One character of UTF-8 text. A byte that does not start a well-formed sequence (stray
// continuation byte, overlong form, surrogate, truncated sequence) is a character of its
// own: length 1, not valid. Character-based rules treat it like any other character, so
// broken input can never make a rule split a real character in two.
struct Utf8Char {
  char32_t codePoint;  // meaningful only when valid
  std::size_t length;  // bytes taken, at least 1
  bool valid;
};

// Decodes the character that starts at byte `pos` (pos < text.size()).
Utf8Char DecodeUtf8(std::string_view text, std::size_t pos);

// The UTF-8 form of one code point (no surrogates, at most U+10FFFF).
std::string EncodeUtf8(char32_t codePoint);

// True when `text` is well-formed UTF-8 throughout (empty text is).
bool IsValidUtf8(std::string_view text);

// True when `pos` lies between two characters (0 and text.size() always do).
bool IsCharBoundary(std::string_view text, std::size_t pos);

// The longest start of `text` of at most `maxBytes` bytes that does not end inside a
// character (the whole text when it is short enough).
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

// First occurrence of `marker` at or after byte `from` that starts and ends on character
// boundaries; npos when there is none. An empty marker is found at `from`.
std::size_t FindAligned(std::string_view text, std::string_view marker, std::size_t from = 0);

// Last character-aligned occurrence of `marker`; npos when there is none.
std::size_t FindLastAligned(std::string_view text, std::string_view marker);

}  // namespace shiliu
