#include "collection/collection_data_file.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/temp_dir.h"
#include "text/gbk_codec.h"

namespace shiliu {
namespace {

CollectionInfo Summary() {
  CollectionInfo info;
  info.title = "山海纪录片";
  info.author = "山海 \"Studio\"";
  info.totalEpisodes = 7;
  info.link = "https://v.douyin.com/iRNBho6u/";
  info.coverUrl = "https://p3.example.com/mix/cover.jpeg?a=1&b=2";
  return info;
}

EpisodeRow Episode(const std::string& number, const std::string& title,
                   const std::string& orientation) {
  return {number,
          title,
          "https://c/" + number + ".jpg",
          "https://v/" + number + ".mp4?a=1&b=\"2\"",
          "https://m/" + number + ".mp3",
          orientation};
}

// The exact bytes: GBK, CR LF, the summary keys in their order, one compact JSON value per
// episode in list order, Chinese unescaped and quotes escaped inside the strings.
TEST(CollectionDataFileTest, ComposeWritesTheKnownFormat) {
  const std::string expected =
      "[合集信息]\r\n标题=山海纪录片\r\n作者=山海 \"Studio\"\r\n集数=7\r\n"
      "原链=https://v.douyin.com/iRNBho6u/\r\n封面=https://p3.example.com/mix/"
      "cover.jpeg?a=1&b=2\r\n"
      "\r\n[集数详情]\r\n"
      "集数7={\"集\":[\"7\"],\"标题\":[\"第七集\"],\"封面\":[\"https://c/7.jpg\"],"
      "\"视频\":[\"https://v/7.mp4?a=1&b=\\\"2\\\"\"],\"音频\":[\"https://m/7.mp3\"],"
      "\"横竖\":[\"1\"]}\r\n"
      "集数2={\"集\":[\"2\"],\"标题\":[\"\"],\"封面\":[\"https://c/2.jpg\"],"
      "\"视频\":[\"https://v/2.mp4?a=1&b=\\\"2\\\"\"],\"音频\":[\"https://m/2.mp3\"],"
      "\"横竖\":[\"0\"]}\r\n";
  EXPECT_EQ(
      CollectionDataFile::Compose(Summary(), {Episode("7", "第七集", "1"), Episode("2", "", "0")}),
      Utf8ToGbkBytes(expected));
  EXPECT_EQ(CollectionDataFile::Compose(Summary(), {}),
            Utf8ToGbkBytes(expected.substr(0, expected.find("\r\n[集数详情]"))));
}

// Rows numbered 7, 5 and 2 come back as exactly those, highest on top, and writing what
// was read gives the same bytes again.
TEST(CollectionDataFileTest, WhatIsWrittenReadsBackTheSame) {
  test::TempDir dir;
  const std::string path = dir.file("数据.ini");
  const std::vector<EpisodeRow> rows = {Episode("7", "第七集", "1"), Episode("5", "第五集", "0"),
                                        Episode("2", "", "0")};
  ASSERT_TRUE(CollectionDataFile::Write(path, Summary(), rows));
  const CollectionDataFile::Contents read = CollectionDataFile::Read(path);
  EXPECT_EQ(read.info, Summary());
  EXPECT_EQ(read.episodes, rows);
  EXPECT_EQ(CollectionDataFile::Compose(read.info, read.episodes),
            CollectionDataFile::Compose(Summary(), rows));
}

// An image post's episode keeps its pictures in "图集" after the known members; the
// videos' values stay as they were.
TEST(CollectionDataFileTest, ImagePostEpisodesKeepTheirPictures) {
  EpisodeRow post = Episode("3", "【图文】九月", "0");
  post.videoUrl.clear();
  post.imageUrls = {"https://p/1.webp?x-signature=a%2Bb", "https://p/2.jpeg"};
  const std::vector<EpisodeRow> rows = {post, Episode("2", "第二集", "0")};
  const std::string bytes = CollectionDataFile::Compose(Summary(), rows);
  EXPECT_NE(bytes.find(Utf8ToGbkBytes(
                "\"横竖\":[\"0\"],\"图集\":[\"https://p/1.webp?x-signature=a%2Bb\",\"https://p/"
                "2.jpeg\"]}\r\n"
                "集数2={\"集\":[\"2\"],\"标题\":[\"第二集\"],\"封面\":[\"https://c/2.jpg\"],"
                "\"视频\":[\"https://v/2.mp4?a=1&b=\\\"2\\\"\"],\"音频\":[\"https://m/2.mp3\"],"
                "\"横竖\":[\"0\"]}\r\n")),
            std::string::npos);
  EXPECT_EQ(CollectionDataFile::Parse(bytes).episodes, rows);
}

// Only keys that a count from 1 to the total would name are read, whatever the total
// claims; values that are not episodes are skipped.
TEST(CollectionDataFileTest, HostileFileReadsOnlyTheEpisodesThatExist) {
  const std::string file =
      "[合集信息]\r\n标题=../../../etc\r\n集数=2000000000\r\n"
      "[集数详情]\r\n"
      "集数1={\"集\":[\"1\"],\"标题\":[\"../../x\"],\"横竖\":[\"1\"]}\r\n"
      "集数07={\"集\":[\"7\"]}\r\n"
      "集数+5={\"集\":[\"5\"]}\r\n"
      "集数3=not json\r\n"
      "集数4={\"标题\":[\"no number\"]}\r\n"
      "集数99999999999={\"集\":[\"9\"]}\r\n"
      "集数1999999999={\"集\":[\"../../1999999999\"],\"标题\":[\"/etc/passwd\"]}\r\n"
      "集数1={\"集\":[\"second entry of a key is not read\"]}\r\n";
  const auto start = std::chrono::steady_clock::now();
  const CollectionDataFile::Contents read = CollectionDataFile::Parse(Utf8ToGbkBytes(file));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

  EXPECT_EQ(read.info.title, "../../../etc");  // made safe where a folder is named
  EXPECT_EQ(read.info.totalEpisodes, 2000000000);
  ASSERT_EQ(read.episodes.size(), 2u);
  EXPECT_EQ(read.episodes[0].number, "../../1999999999");
  EXPECT_EQ(read.episodes[0].title, "/etc/passwd");
  EXPECT_EQ(read.episodes[1], (EpisodeRow{"1", "../../x", "", "", "", "1"}));
}

TEST(CollectionDataFileTest, KeysAboveTheTotalAndOtherFilesGiveNoEpisodes) {
  const std::string smallTotal =
      "[合集信息]\r\n集数=2\r\n[集数详情]\r\n集数3={\"集\":[\"3\"]}\r\n集数2={\"集\":[\"2\"]}\r\n";
  const CollectionDataFile::Contents read = CollectionDataFile::Parse(Utf8ToGbkBytes(smallTotal));
  ASSERT_EQ(read.episodes.size(), 1u);
  EXPECT_EQ(read.episodes[0].number, "2");

  for (const std::string& bytes : {std::string("\x89PNG\r\n\x1a\n\0\0", 10), std::string()}) {
    const CollectionDataFile::Contents junk = CollectionDataFile::Parse(bytes);
    EXPECT_EQ(junk.info, CollectionInfo{});
    EXPECT_TRUE(junk.episodes.empty());
  }
  test::TempDir dir;
  EXPECT_TRUE(CollectionDataFile::Read(dir.file("missing.ini")).episodes.empty());
}

}  // namespace
}  // namespace shiliu
