/*
 * Tests the history record's stored text. HistoryRecordText writes a JSON object whose members
 * each hold an array of text, in the order 标题, 封面, 视频, 音频, 原链, 横竖, with 图集 added for image posts.
 * ReadHistoryRecord turns that text back into a record. The cases fix the exact text, round trips,
 * which slots give no record, and how a picture list outweighs the video member.
 */
#include "video/history_record.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(HistoryRecordTest, StoredFormIsOneTextPerMemberInOrder) {
  VideoRecord record{"第一", "https://c/1.jpg",         "https://v/1",
                     "",     "https://v.douyin.com/x/", kLandscape};
  record.author = "阿木";  // shown with the result, never stored
  // The orientation kLandscape is stored as the text "1", and an empty music URL still appears as
  // [""].
  EXPECT_EQ(HistoryRecordText(record),
            R"({"标题":["第一"],"封面":["https://c/1.jpg"],"视频":["https://v/1"],)"
            R"("音频":[""],"原链":["https://v.douyin.com/x/"],"横竖":["1"]})");
}

TEST(HistoryRecordTest, RecordsReadBackUnchanged) {
  const VideoRecord records[] = {
      {"夏日海边 日落，太治愈了！#旅行", "https://c/1.jpg", "https://v/1?a=1&b=2",
       "https://m/1.mp3", "https://v.douyin.com/iRNBho6u/", kPortrait},
      {"引号\"反斜杠\\换行\r\n撇号'结束", "", "https://v/2", "", "https://b23.tv/x", kLandscape},
  };
  for (const VideoRecord& record : records) {
    std::optional<VideoRecord> back = ReadHistoryRecord(HistoryRecordText(record));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, record.title);
    EXPECT_EQ(back->coverUrl, record.coverUrl);
    EXPECT_EQ(back->videoUrl, record.videoUrl);
    EXPECT_EQ(back->musicUrl, record.musicUrl);
    EXPECT_EQ(back->originalLink, record.originalLink);
    EXPECT_EQ(back->orientation, record.orientation);
  }
}

TEST(HistoryRecordTest, SlotsWithoutAVideoAreSkipped) {
  // Each text fails differently: empty, JSON null, an object with no members, text that is not
  // JSON, a title with an empty video and no pictures, and an array instead of an object. Every
  // one must give no record at all, not an empty one.
  for (const std::string text :
       {"", "null", "{}", "not json", R"({"标题":["只有标题"],"视频":[""]})", "[1,2]"}) {
    EXPECT_FALSE(ReadHistoryRecord(text).has_value()) << text;
  }
}

TEST(HistoryRecordTest, AnImagePostKeepsItsPicturesAfterTheOtherMembers) {
  // An image post has an empty video member, and its picture URLs go into 图集 as they are, percent
  // escapes and & included.
  VideoRecord record{"九月",   "https://c/1.jpeg", "", "https://m/1.mp3", "https://v.douyin.com/n/",
                     kPortrait};
  record.imageUrls = {"https://p/1.webp?a=1&b=%2B", "https://p/2.jpeg"};
  const std::string text = HistoryRecordText(record);
  EXPECT_EQ(
      text,
      R"({"标题":["九月"],"封面":["https://c/1.jpeg"],"视频":[""],"音频":["https://m/1.mp3"],)"
      R"("原链":["https://v.douyin.com/n/"],"横竖":["0"],)"
      R"("图集":["https://p/1.webp?a=1&b=%2B","https://p/2.jpeg"]})");
  std::optional<VideoRecord> back = ReadHistoryRecord(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->imageUrls, record.imageUrls);
  EXPECT_TRUE(back->videoUrl.empty());
  EXPECT_EQ(back->musicUrl, record.musicUrl);
}

TEST(HistoryRecordTest, ARecordWithPicturesIsAnImagePostWhateverItsVideoMember) {
  // Its play address, the music, in "视频" beside the pictures.
  std::optional<VideoRecord> back = ReadHistoryRecord(
      R"({"标题":["九月"],"封面":[""],"视频":["https://m/1.mp3"],"音频":["https://m/1.mp3"],)"
      R"("原链":["https://v.douyin.com/n/"],"横竖":["0"],"图集":["https://p/1.webp"]})");
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->isImagePost());
  // When 图集 holds pictures, the reader clears videoUrl even though the text has one, and leaves
  // the music in musicUrl.
  EXPECT_EQ(back->videoUrl, "");
  EXPECT_EQ(back->musicUrl, "https://m/1.mp3");
  EXPECT_EQ(back->imageUrls, std::vector<std::string>{"https://p/1.webp"});
}

TEST(HistoryRecordTest, RecordsWrittenBeforePicturesExistedReadAsVideos) {
  // Text with no 图集 member gives an empty picture list, so the record reads as a video with its
  // URL kept.
  std::optional<VideoRecord> back = ReadHistoryRecord(
      R"({"标题":["旧"],"封面":[""],"视频":["https://v/old"],"音频":[""],"原链":["x"],"横竖":["0"]})");
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->isImagePost());
  EXPECT_EQ(back->videoUrl, "https://v/old");
  // Without video and with an empty picture list, a slot still holds nothing to show.
  EXPECT_FALSE(ReadHistoryRecord(R"({"标题":["空"],"视频":[""],"图集":[""]})").has_value());
}

}  // namespace
}  // namespace shiliu
