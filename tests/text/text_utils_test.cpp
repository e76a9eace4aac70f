#include "text/text_utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "text/gbk_codec.h"
#include "text/utf8_scan.h"

namespace shiliu {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

TEST(CleanTitle, KeepsOnlyAsciiAlphanumericsAndCommonIdeographs) {
  const Case cases[] = {
      {"Hello, 世界! 123", "Hello世界123"},
      {"😀🎉！？。", ""},                // emoji and full-width punctuation only
      {"第一\r\n集\t末", "第一集末"},  // line breaks and tabs go
      {"ＡＢＣ１２３", ""},            // full-width letters and digits go
      {"???あア가", ""},               // marks of earlier conversions, kana, hangul
      {"一龥龦", "一龥"},              // U+4E00 and U+9FA5 stay, U+9FA6 goes
      {"a\xFF_b\xE4\xB8_c", "abc"},    // broken bytes never survive
      {"../..\\x:y", "xy"},            // nothing that walks out of a folder
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanTitle(c.input), c.expected) << c.input;
}

TEST(TextBetween, CutsBetweenFirstLeftAndNextRight) {
  struct BetweenCase {
    std::string text, left, right, expected;
  } cases[] = {
      {"https://www.douyin.com/video/7300000000000000001/?schema=1", "video/", "/?schema",
       "7300000000000000001"},
      {"a[1]b[2]", "[", "]", "1"},        // first left, first right after it
      {"no left here ]", "[", "]", ""},   // left missing
      {"] before [ only", "[", "]", ""},  // right only before left
      {"[]", "[", "]", ""},               // touching markers
      {"<script id=\"d\">{\"a\":1}</script>", "id=#引号d#引号>", "</script>", "{\"a\":1}"},
      {"KEY=1;key=2;", "key=", ";", "2"},           // case matters
      {"\xE4\xB8=key=v;", "key=", ";", "v"},        // broken bytes do not hide a marker
      {"中=1;\xB8\xAD=2;", "\xB8\xAD=", ";", "2"},  // no match inside 中 (E4 B8 AD)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.left, c.right), c.expected) << c.text;
  }
}

TEST(TextAfterLast, TakesTextAfterLastMarker) {
  EXPECT_EQ(TextAfterLast("12.50", "."), "50");
  EXPECT_EQ(TextAfterLast("1.2.3", "."), "3");
  EXPECT_EQ(TextAfterLast("1250", "."), "");
  EXPECT_EQ(TextAfterLast("12.", "."), "");
  // The last byte-level hit sits inside 中; the character-aligned one is earlier.
  EXPECT_EQ(TextAfterLast("\xAD_x中", "\xAD"), "_x中");
}

TEST(ReplacePairs, AppliesPairsInOrderIgnoringAsciiCase) {
  const std::vector<std::pair<std::string, std::string>> pageEscapes = {
      {"\\\"", "\""}, {"\\\\", "\\"}, {"\\u0026", "&"}, {"\\n", ""}};
  const Case cases[] = {
      {R"({\"title\":\"a\u0026b\"})", R"({"title":"a&b"})"},
      {R"(x\\"y)", R"(x\"y)"},  // the first pair already took the quote
      {R"(\U0026 \N)", "& "},   // letters match in either case
      {"line\\nnext", "linenext"},
      {"中文不变", "中文不变"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplacePairs(c.input, pageEscapes), c.expected) << c.input;

  EXPECT_EQ(ReplacePairs("aaa", {{"aa", "b"}}), "ba");  // no overlap
  EXPECT_EQ(ReplacePairs("a", {{"a", "aa"}}), "aa");    // the new text is not scanned again
  EXPECT_EQ(ReplacePairs("ab", {{"", "x"}}), "ab");     // an empty old text changes nothing
  EXPECT_EQ(ReplacePairs("ab", {{"a", "b"}, {"b", "c"}}), "cc");
}

TEST(UrlDecode, DecodesEscapesFromUtf8) {
  const Case cases[] = {
      {"a%20b%2Fc", "a b/c"},
      {"a+b", "a+b"},
      {"%E4%B8%AD", "中"},
      {"%e4%b8%ad%E6%96%87", "中文"},
      {"100%", "100%"},      // "%" at the end
      {"%4", "%4"},          // one hex digit, then the end
      {"%zz%4G", "%zz%4G"},  // not hex
      {"%%41", "%A"},
      {"a%00b", "a"},                 // a decoded zero byte ends the text
      {std::string("a\0b", 3), "a"},  // so does a raw one
      {"%F0%9F%98%80.", "??."},       // outside the BMP
      {"%E0%B8%81", "?"},             // Thai: not in GBK
      {"%FF%E4", "??"},               // invalid UTF-8, byte by byte
      {"中%E6%96%87", "中文"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlDecode(c.input, true), c.expected) << c.input;
}

TEST(UrlDecode, WithoutFlagTakesDecodedBytesAsGbk) {
  EXPECT_EQ(UrlDecode("%D6%D0%CE%C4", false), "中文");
  EXPECT_EQ(UrlDecode("中%CE%C4 a%2Bb", false), "中文 a+b");
  EXPECT_EQ(UrlDecode("%D6", false), "?");  // a lead byte cut off
}

TEST(Utf8ToGbk, LimitsTextToGbkRepertoire) {
  const Case cases[] = {
      {"plain ascii", "plain ascii"},
      {"视频，标题。", "视频，标题。"},
      {"a😀b", "a??b"},
      {"ไทย", "???"},
      {"x\xC0\xAFy", "x??y"},   // overlong form: two invalid bytes
      {"\xED\xA0\x80", "???"},  // a surrogate is not a character
      {std::string("ab\0cd", 5), "ab"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToGbk(c.input), c.expected) << c.input;
}

// The fast path must agree with a plain trip through the codec for every character of
// the Basic Multilingual Plane and for broken sequences between them.
TEST(Utf8ToGbk, AgreesWithCodecRoundTrip) {
  std::string all;
  for (char32_t cp = 1; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    all += EncodeUtf8(cp);
    if (cp % 4099 == 0) all += "\xF0\x9F\x98\x80\xE4\xB8\xFF\x80";
  }
  EXPECT_EQ(Utf8ToGbk(all), GbkBytesToUtf8(Utf8ToGbkBytes(all)));
}

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_old.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", m_old.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string m_old;
};

long long UnixMsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(MillisecondStamp, CountsLocalTimeFromEightOClock) {
  struct ZoneCase {
    const char* zone;
    long long offsetMs;  // stamp minus Unix milliseconds
  } cases[] = {{"CST-8", 0}, {"UTC0", -8 * 3600 * 1000LL}, {"EST5", -13 * 3600 * 1000LL}};
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.zone);
    const long long before = UnixMsNow();
    const std::string stamp = MillisecondStamp();
    const long long after = UnixMsNow();
    ASSERT_EQ(stamp.size(), 13u) << stamp;
    ASSERT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
    const long long value = std::stoll(stamp);
    EXPECT_GE(value, before + c.offsetMs) << c.zone;
    EXPECT_LE(value, after + c.offsetMs) << c.zone;
  }
}

}  // namespace
}  // namespace shiliu
