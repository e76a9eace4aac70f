#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace shiliu::cli {
namespace {

TEST(CliOptionsTest, OptionsMayStandBeforeAndAfterTheCommand) {
  const ParsedCommandLine parsed = ParseCommandLine(
      {"--config", "a.ini", "get", "-o", "/tmp/out", "--kinds=cover,music", "-j", "5",
       "https://v.douyin.com/x/", "--cookie-file=c.txt", "-", "--", "--json"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const CliOptions& options = parsed.options;
  EXPECT_EQ(options.command, Command::kGet);
  EXPECT_EQ(options.configFile, "a.ini");
  EXPECT_EQ(options.cookieFile, "c.txt");
  EXPECT_EQ(options.outputDir, "/tmp/out");
  EXPECT_FALSE(options.kinds.video);
  EXPECT_TRUE(options.kinds.cover);
  EXPECT_TRUE(options.kinds.music);
  EXPECT_EQ(options.jobs, 5);
  EXPECT_EQ(options.links, (std::vector<std::string>{"https://v.douyin.com/x/", "-", "--json"}));
}

TEST(CliOptionsTest, SideFilesComeWithAMediumOrAlone) {
  const ParsedCommandLine parsed = ParseCommandLine({"get", "-k", "subtitles,video,danmaku", "x"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.options.kinds.video);
  EXPECT_TRUE(parsed.options.kinds.danmaku);
  EXPECT_TRUE(parsed.options.kinds.subtitles);
  EXPECT_FALSE(parsed.options.kinds.cover);

  const ParsedCommandLine alone = ParseCommandLine({"get", "-k", "danmaku", "x"});
  ASSERT_TRUE(alone.ok()) << alone.error;
  EXPECT_TRUE(alone.options.kinds.danmaku);
  EXPECT_FALSE(alone.options.kinds.video);
}

TEST(CliOptionsTest, GetSavesTheVideoAloneUnlessAsked) {
  const ParsedCommandLine parsed = ParseCommandLine({"get", "https://b23.tv/x"});
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.options.kinds.video);
  EXPECT_FALSE(parsed.options.kinds.cover);
  EXPECT_FALSE(parsed.options.kinds.music);
  EXPECT_EQ(parsed.options.jobs, 0);  // the settings' "同时下载"
}

TEST(CliOptionsTest, HelpNeedsNoLink) {
  for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"info", "--help"}, {"--help", "list"}}) {
    const ParsedCommandLine parsed = ParseCommandLine(line);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.help);
  }
  EXPECT_EQ(ParseCommandLine({"list", "--help"}).options.command, Command::kList);
}

TEST(CliOptionsTest, MistakesAreUsageErrors) {
  const std::string kKindsError =
      "选项 -k 只接受 video、cover、music、danmaku、subtitles，以逗号分隔：";
  struct Case {
    std::vector<std::string> line;
    std::string error;
  };
  const Case cases[] = {
      {{}, "缺少命令：info、list 或 get"},
      {{"download", "x"}, "未知命令：download"},
      {{"info"}, "缺少链接"},
      {{"info", "--verbose", "x"}, "未知选项：--verbose"},
      {{"get", "x", "-o"}, "选项 -o 缺少参数"},
      {{"get", "-k", "", "x"}, kKindsError},
      {{"get", "-k", "video,,cover", "x"}, kKindsError + "video,,cover"},
      {{"get", "-k", "danmaku,lyrics", "x"}, kKindsError + "danmaku,lyrics"},
      {{"get", "-j", "17", "x"}, "选项 -j 需要 1 到 16 的整数：17"},
      {{"get", "-j", "2x", "x"}, "选项 -j 需要 1 到 16 的整数：2x"},
      {{"get", "--json", "x"}, "get 没有 --json 选项"},
      {{"list", "-k", "cover", "x"}, "选项 -k 只用于 get"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.line).error, c.error);
  }
}

}  // namespace
}  // namespace shiliu::cli
