/*
 * Tests WorkNamedLines, which puts the work's title in 《》 before each line that has text. The
 * title is cut to twelve characters, and an empty title becomes 无题.
 */
#include "video/work_named_lines.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

constexpr char kVideoFailed[] = "【 视 频 】：下载失败！请复制地址人工下载！\r\n";
constexpr char kCoverOk[] = "【 封 面 】：下载成功！\r\n";
constexpr char kMusicOk[] = "【 音 乐 】：下载成功！";

TEST(WorkNamedLinesTest, EveryLineStartsWithTheTitleCutToTwelveCharacters) {
  const struct {
    const char* what;
    std::string title;
    std::string name;
  } cases[] = {
      {"long title, its emoji already \"??\"", "夏日海边?? 日落时分的浪花，太治愈了！#旅行",
       "《夏日海边?? 日落时分的》"},
      {"exactly twelve characters", "一二三四五六七八九十壹贰", "《一二三四五六七八九十壹贰》"},
      {"shorter title", "Sunset 海边", "《Sunset 海边》"},
      {"no title", "", "《无题》"},
      {"a broken byte is one character of its own", "\xE4\xB8坏了的标题还有很多很多字",
       "《\xE4\xB8坏了的标题还有很多很》"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WorkNamedLines(std::string(kVideoFailed) + kCoverOk + kMusicOk, c.title),
              c.name + kVideoFailed + c.name + kCoverOk + c.name + kMusicOk);
  }
}

TEST(WorkNamedLinesTest, LineEndsAndEmptyLinesStayAsTheyWere) {
  // Empty input stays empty, and empty lines between CRLFs get no title, while every line with
  // text does.
  EXPECT_EQ(WorkNamedLines("", "标题"), "");
  EXPECT_EQ(WorkNamedLines("\r\n", "标题"), "\r\n");
  EXPECT_EQ(WorkNamedLines("a\r\n\r\nb\r\n", "标题"), "《标题》a\r\n\r\n《标题》b\r\n");
}

}  // namespace
}  // namespace shiliu
