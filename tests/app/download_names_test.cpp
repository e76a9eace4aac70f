#include "app/download_names.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/paths.h"
#include "download/served_extension.h"
#include "text/utf8_scan.h"
#include "video/image_post.h"
#include "video/stream_files.h"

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

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Every name the program makes from a base, with what the download adds while the file
// is unfinished, fits a file system's 255 bytes and stays whole UTF-8, however long the
// title.
TEST(DownloadNamesTest, EveryFileNameFitsTheDiskWithTheDownloadsEndings) {
  const std::string titles[] = {
      Repeated("长", 80),        // 240 bytes of Chinese characters
      Repeated("🎉", 200),        // 800 bytes, none of them kept
      Repeated("汉字a", 100),    // the cut may fall after a letter or a character
      "x" + Repeated("山", 90),  // ... or inside a character
      Repeated("w", 400),
  };
  // An image post's pictures are numbered from 1; a thousand is more than any post has.
  const std::vector<std::string> pictures(1000, "https://p3.example/picture");
  for (const std::string& title : titles) {
    SCOPED_TRACE(std::string(Utf8Prefix(title, 12)));
    const std::string bases[] = {
        StampedFileBase(title), StampedFileBase(title, 41), NumberedFileBase("12", title),
        NumberedFileBase(Repeated("9", 300), title),  // a crafted data file's number
    };
    for (const std::string& base : bases) {
      std::vector<std::string> names = {
          base + ".mp4",
          base + ".jpg",
          base + ".mp3",
          base + ".m4a",
          base + ".mp4.merging",
          WithExtension(base + ".jpg", ".webp"),
          VideoStreamFile(base, "127-hevc"),
          AudioStreamFile(base, "30280"),
          VideoStreamFile(base, "a-tag-longer-than-any-real-one"),
          VideoStreamFile(base, ""),
      };
      for (const PictureFile& picture : PictureFiles(base, pictures)) {
        names.push_back(WithExtension(picture.path, ".webp"));
      }
      for (const std::string& name : names) {
        for (const std::string& unfinished : {name + ".part", name + ".part.meta"}) {
          EXPECT_LE(unfinished.size(), kMaxNameBytes) << unfinished;
          EXPECT_TRUE(IsValidUtf8(unfinished)) << unfinished;
        }
      }
    }
    const std::string folder = DownloadFolderFor(title);
    EXPECT_LE(FileName(folder.substr(0, folder.size() - 1)).size(), kMaxNameBytes);
    EXPECT_TRUE(IsValidUtf8(folder));
  }
}

// Names of titles that fit stay exactly as they always were; a longer title loses its
// end, never its stamp or number.
TEST(DownloadNamesTest, OnlyTitlesTooLongForTheDiskAreCut) {
  const std::string fits = Repeated("夏", 70);  // 210 bytes: the longest a stamped base takes
  EXPECT_TRUE(std::regex_match(StampedFileBase(fits), std::regex(fits + "_[0-9]{13}")));
  EXPECT_TRUE(std::regex_match(StampedFileBase(fits + "日"), std::regex(fits + "_[0-9]{13}")));
  const std::string numbered = Repeated("秋", 74);  // 222 bytes after "3_"
  EXPECT_EQ(NumberedFileBase("3", numbered), "3_" + numbered);
  EXPECT_EQ(NumberedFileBase("3", numbered + "天"), "3_" + numbered);
  EXPECT_EQ(NumberedFileBase("12", "x" + numbered), "12_x" + Repeated("秋", 73));
  EXPECT_EQ(NumberedFileBase(Repeated("7", 300), "标题"), Repeated("7", kMaxFileBaseBytes));
}

TEST(DownloadNamesTest, FoldersStayBelowTheDownloadRoot) {
  SetRunDirectoryForTesting("/tmp/shiliu-run");
  EXPECT_EQ(DownloadFolderFor("旅行日记"), "/tmp/shiliu-run/已解析视频/旅行日记/");
  EXPECT_EQ(DownloadFolderFor("../../home"), "/tmp/shiliu-run/已解析视频/home/");
  EXPECT_EQ(DownloadFolderFor("…"), "/tmp/shiliu-run/已解析视频/");
  EXPECT_EQ(DownloadFolderFor(Repeated("冬", 90)),
            "/tmp/shiliu-run/已解析视频/" + Repeated("冬", 85) + "/");
  SetRunDirectoryForTesting("");
}

}  // namespace
}  // namespace shiliu
