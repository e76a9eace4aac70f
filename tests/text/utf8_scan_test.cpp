/*
 * Tests two UTF-8 helpers with table cases. IsValidUtf8 must reject stray continuation bytes,
 * overlong forms, surrogates, cut-short sequences and code points above U+10FFFF. Utf8Prefix must
 * cut text to at most maxBytes without splitting a character, counting each broken byte as a
 * one-byte character of its own.
 */
#include "text/utf8_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace shiliu {
namespace {

// The four-byte cases mark both ends of the accepted range: U+10FFFF is valid, while the next
// sequence is above it.
TEST(Utf8ScanTest, IsValidUtf8AcceptsOnlyWellFormedText) {
  const struct {
    const char* what;
    std::string text;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "abc 123", true},
      {"Chinese", "石榴视频", true},
      {"four-byte character", "\xF0\x9F\x8E\xAC", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"stray continuation byte", "a\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"character cut short at the end", "石\xE6\xA6", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"invalid byte", "\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.what;
}

// The limit counts bytes, and the cut backs off to the last whole character. 8 bytes of "石榴视频" end
// two bytes into "视" (bytes 7 to 9), so the prefix is the 6-byte "石榴".
TEST(Utf8ScanTest, Utf8PrefixNeverEndsInsideACharacter) {
  const struct {
    const char* what;
    std::string text;
    std::size_t maxBytes;
    std::string prefix;
  } cases[] = {
      {"short enough", "石榴", 6, "石榴"},
      {"room beyond the end", "ab", 300, "ab"},
      {"cut at a boundary", "石榴视频", 6, "石榴"},
      {"cut inside a three-byte character", "石榴视频", 8, "石榴"},
      {"cut inside a four-byte character", "a\xF0\x9F\x8E\xAC", 4, "a"},
      {"no room", "石", 0, ""},
      {"no room for the first character", "石", 2, ""},
      {"broken bytes are characters of their own", "\x80\x80\xE6\xA6", 3, "\x80\x80\xE6"},
  };
  // In the last case "\xE6" is a lead byte without its full sequence, so it counts as a one-byte
  // character. The 3-byte limit then keeps "\x80\x80\xE6" whole.
  for (const auto& c : cases) EXPECT_EQ(Utf8Prefix(c.text, c.maxBytes), c.prefix) << c.what;
}

}  // namespace
}  // namespace shiliu
