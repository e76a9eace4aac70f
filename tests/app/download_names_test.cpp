#include "app/download_names.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/paths.h"

namespace shiliu {
namespace {

TEST(DownloadNamesTest, NamesKeepOnlyLettersDigitsAndChineseCharacters) {
  const std::pair<std::string, std::string> titles[] = {
      {"Hello, 世界! 123", "Hello世界123"},
      {"夏日海边🌊 日落时分的浪花，太治愈了！#旅行", "夏日海边日落时分的浪花太治愈了旅行"},
      {"../../etc/passwd", "etcpasswd"},
      {"C:\\Windows\\System32", "CWindowsSystem32"},
      {"第一行\r\n第二行\t/", "第一行第二行"},
      {"🎉🎉！？", ""},
  };
  for (const auto& [title, name] : titles) EXPECT_EQ(TitleName(title), name) << title;

  EXPECT_EQ(NumberName("12"), "12");
  EXPECT_EQ(NumberName("../3/"), "3");
  EXPECT_EQ(NumberName("第４集 7"), "7");  // full-width digits are not ASCII digits
  EXPECT_EQ(NumberName(""), "");
}

TEST(DownloadNamesTest, FileBasesJoinTheirPartsWithAnUnderscore) {
  std::regex stamped("Hello世界123_[0-9]{13}");
  EXPECT_TRUE(std::regex_match(StampedFileBase("Hello, 世界! 123"), stamped));
  EXPECT_TRUE(std::regex_match(StampedFileBase("？？"), std::regex("_[0-9]{13}")));
  EXPECT_EQ(NumberedFileBase("3", "第三集"), "3_第三集");
  EXPECT_EQ(NumberedFileBase("5", "  "), "5_");
  EXPECT_EQ(NumberedFileBase("../9", "a/b"), "9_ab");
}

TEST(DownloadNamesTest, FoldersStayBelowTheDownloadRoot) {
  SetRunDirectoryForTesting("/tmp/shiliu-run");
  EXPECT_EQ(DownloadFolderFor("旅行日记"), "/tmp/shiliu-run/已解析视频/旅行日记/");
  EXPECT_EQ(DownloadFolderFor("../../home"), "/tmp/shiliu-run/已解析视频/home/");
  EXPECT_EQ(DownloadFolderFor("…"), "/tmp/shiliu-run/已解析视频/");
  SetRunDirectoryForTesting("");
}

}  // namespace
}  // namespace shiliu
