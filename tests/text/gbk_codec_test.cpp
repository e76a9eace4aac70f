#include "text/gbk_codec.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(GbkCodec, RoundTripsChineseAndAscii) {
  const std::string text = "视频配置 abc 123，。";
  const std::string gbk = Utf8ToGbkBytes(text);
  EXPECT_EQ(gbk.substr(0, 4), "\xCA\xD3\xC6\xB5");  // 视频
  EXPECT_EQ(GbkBytesToUtf8(gbk), text);
}

TEST(GbkCodec, UnrepresentableCharactersBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string gbk;
  } cases[] = {
      {"a\xF0\x9F\x98\x80" "b", "a??b"},     // emoji: outside the BMP, two marks
      {"\xE0\xB8\x81", "?"},                  // Thai letter: in the BMP, not in GBK
      {"x\xFFy", "x?y"},                      // invalid UTF-8 byte
      {"\xE4\xB8", "??"},                     // truncated sequence at the end
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToGbkBytes(c.utf8), c.gbk) << c.utf8;
}

TEST(GbkCodec, InvalidGbkBecomesQuestionMark) {
  EXPECT_EQ(GbkBytesToUtf8("a\x81"), "a?");
  EXPECT_EQ(GbkBytesToUtf8("\x81\x20z"), "? z");
}

}  // namespace
}  // namespace shiliu
