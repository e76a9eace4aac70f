/*
 * Tests the mapping from a bilibili view answer of a multi-part video to one episode row per part
 * and a collection summary. It also tests the rule that marks a row as a part by its video address
 * alone.
 */
#include "collection/video_parts.h"

#include <gtest/gtest.h>

#include "bilibili/bili_view.h"

namespace shiliu {
namespace {

// A view answer of a three-part video, trimmed to the members read and a few beside them:
// a landscape part, a portrait one without a title, and one whose picture is turned.
constexpr const char* kThreeParts = R"({
  "code": 0, "message": "0", "ttl": 1,
  "data": {
    "bvid": "BV1Px4y1m7Qs", "aid": 330001, "videos": 3,
    "pic": "http://i1.hdslb.com/bfs/archive/9f8e7d.jpg",
    "title": "Qt 入门教程 / 第一季", "owner": {"mid": 42, "name": "某UP主"},
    "pages": [
      {"cid": 701, "page": 1, "part": "安装", "duration": 61,
       "dimension": {"width": 1920, "height": 1080, "rotate": 0}},
      {"cid": 702, "page": 2, "part": "", "duration": 62,
       "dimension": {"width": 1080, "height": 1920, "rotate": 0}},
      {"cid": 703, "page": 3, "part": "信号与槽", "duration": 63,
       "dimension": {"width": 1080, "height": 1920, "rotate": 1}}
    ]
  }
})";

// Expected mapping: the http cover is served as https, an empty part title becomes "无题", and each
// row's address is the video page plus "?p=" and the page number. The orientation is "1" for the
// 1920x1080 part and for the turned portrait part, and "0" for the plain portrait part.
TEST(VideoPartsTest, EveryPartIsARowOfTheVideo) {
  const BiliResult<BiliVideo> video = ReadViewAnswer(kThreeParts);
  ASSERT_TRUE(video.ok()) << video.message();
  const std::string cover = "https://i1.hdslb.com/bfs/archive/9f8e7d.jpg";
  const std::string page = "https://www.bilibili.com/video/BV1Px4y1m7Qs?p=";
  const std::vector<EpisodeRow> expected = {{"1", "安装", cover, page + "1", "", "1"},
                                            {"2", "无题", cover, page + "2", "", "0"},
                                            {"3", "信号与槽", cover, page + "3", "", "1"}};
  EXPECT_EQ(PartRows(video.value), expected);

  // The summary keeps the link it was given and strips spaces and slashes from the title ("Qt 入门教程
  // / 第一季" becomes "Qt入门教程第一季"). Its count is 3 and its cover is the same https cover.
  const CollectionInfo summary = PartsSummary(video.value, "https://b23.tv/Parts3");
  EXPECT_EQ(summary, (CollectionInfo{"https://b23.tv/Parts3", "BV1Px4y1m7Qs", "Qt入门教程第一季",
                                     "某UP主", 3, cover}));
}

// Only bilibili video page addresses count as parts, in both the BV form with ?p= and the av form.
// A Douyin play address, a CDN stream segment, a short link and an empty string do not.
TEST(VideoPartsTest, PartRowsAreToldApartByTheirVideoAddress) {
  const struct {
    const char* video;
    bool part;
  } cases[] = {
      {"https://www.bilibili.com/video/BV1Px4y1m7Qs?p=2", true},
      {"https://www.bilibili.com/video/av330001", true},
      {"https://www.douyin.com/aweme/v1/play/?video_id=v0200fg10000&ratio=720p", false},
      {"https://upos-sz-mirror.bilivideo.com/ugc/701-1-30080.m4s?e=ig8e", false},
      {"https://b23.tv/Parts3", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Each row is default-built with only videoUrl set, so the result rests on that field alone.
    EpisodeRow row;
    row.videoUrl = c.video;
    EXPECT_EQ(IsPartRow(row), c.part) << c.video;
  }
}

}  // namespace
}  // namespace shiliu
