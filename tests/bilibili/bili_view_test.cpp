/*
 * Checks ReadViewAnswer, which turns a video view answer into a BiliVideo with its parts, or into
 * a BiliError when the site refuses or the answer is malformed. It also checks PageOrientation and
 * FindPage on the parts read, and that BiliErrorMessage gives each error kind its own text.
 */
#include "bilibili/bili_view.h"

#include <gtest/gtest.h>

#include <set>

#include "video/video_record.h"

namespace shiliu {
namespace {

// The shape of a view answer of a two-part video, trimmed to the members read and a few
// beside them.
constexpr const char* kTwoParts = R"({
  "code": 0, "message": "0", "ttl": 1,
  "data": {
    "bvid": "BV1Zx4y1A7q9", "aid": 113355577, "videos": 2, "tid": 17,
    "pic": "http://i0.hdslb.com/bfs/archive/5a1b2c3d4e.jpg",
    "title": "【合集】两集：上集与下集 🎉", "pubdate": 1729000000, "duration": 1234,
    "owner": {"mid": 1234567, "name": "某UP主"},
    "cid": 26000001,
    "dimension": {"width": 1920, "height": 1080, "rotate": 0},
    "pages": [
      {"cid": 26000001, "page": 1, "from": "vupload", "part": "上集", "duration": 600,
       "dimension": {"width": 1920, "height": 1080, "rotate": 0}},
      {"cid": 26000002, "page": 2, "from": "vupload", "part": "下集", "duration": 634,
       "dimension": {"width": 1920, "height": 1080, "rotate": 1}}
    ]
  }
})";

TEST(BiliViewTest, ReadsTitleCoverAndParts) {
  const BiliResult<BiliVideo> result = ReadViewAnswer(kTwoParts);
  ASSERT_TRUE(result.ok()) << result.message();
  const BiliVideo& video = result.value;
  EXPECT_EQ(video.bvid, "BV1Zx4y1A7q9");
  EXPECT_EQ(video.aid, 113355577);
  EXPECT_EQ(video.title, "【合集】两集：上集与下集 🎉");
  EXPECT_EQ(video.owner, "某UP主");
  // The cover's "http:" address is rewritten to "https:".
  EXPECT_EQ(video.cover, "https://i0.hdslb.com/bfs/archive/5a1b2c3d4e.jpg");
  ASSERT_EQ(video.pages.size(), 2u);
  EXPECT_EQ(video.pages[1].cid, 26000002);
  EXPECT_EQ(video.pages[1].number, 2);
  EXPECT_EQ(video.pages[1].title, "下集");
  EXPECT_EQ(PageOrientation(video.pages[0]), kLandscape);
  // Turned by 90 degrees: 1920x1080 shows as 1080x1920.
  EXPECT_EQ(PageOrientation(video.pages[1]), kPortrait);
  EXPECT_EQ(FindPage(video, 2)->cid, 26000002);
  // A part number that no part has falls back to the first part instead of giving null.
  EXPECT_EQ(FindPage(video, 9)->cid, 26000001);
}

// Rotate 1 swaps width and height before comparing. Only a shown width strictly greater than the
// height is landscape, so square and 0x0 parts count as portrait.
TEST(BiliViewTest, OrientationFollowsDimension) {
  const struct {
    int width, height, rotate, orientation;
  } cases[] = {{1920, 1080, 0, kLandscape},
               {1080, 1920, 0, kPortrait},
               {1080, 1920, 1, kLandscape},
               {1000, 1000, 0, kPortrait},
               {0, 0, 0, kPortrait}};
  for (const auto& c : cases) {
    BiliPage page;
    page.width = c.width;
    page.height = c.height;
    page.rotate = c.rotate;
    EXPECT_EQ(PageOrientation(page), c.orientation)
        << c.width << "x" << c.height << " " << c.rotate;
  }
}

// The codes -404, 62002 and 62012 all mean unavailable, and -352 means risk control. A success
// answer carrying "redirect_url" is paid content even though it has a part. No parts, wrong member
// types, a non-object and non-JSON text are all bad answers.
TEST(BiliViewTest, RefusalsAndBrokenAnswersAreErrors) {
  const struct {
    const char* body;
    BiliError error;
  } cases[] = {
      {R"({"code":-404,"message":"啥都木有","ttl":1})", BiliError::kUnavailable},
      {R"({"code":62002,"message":"稿件不可见","ttl":1})", BiliError::kUnavailable},
      {R"({"code":62012,"message":"仅UP主自己可见","ttl":1})", BiliError::kUnavailable},
      {R"({"code":-352,"message":"风控校验失败","ttl":1,"data":{"v_voucher":"voucher_x"}})",
       BiliError::kRiskControl},
      {R"({"code":0,"data":{"bvid":"BV1Zx4y1A7q9","title":"番剧","pages":[{"cid":1,"page":1}],
          "redirect_url":"https://www.bilibili.com/bangumi/play/ep331344"}})",
       BiliError::kPaidContent},
      {R"({"code":0,"data":{"bvid":"BV1Zx4y1A7q9","title":"无分P","pages":[]}})",
       BiliError::kBadAnswer},
      {R"({"code":"x","data":5})", BiliError::kBadAnswer},
      {"[1,2,3]", BiliError::kBadAnswer},
      {"not json", BiliError::kBadAnswer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(ReadViewAnswer(c.body).error, c.error);
  }
}

// Collecting the messages in a set proves they are distinct, since the set must end with as many
// entries as there are kinds.
TEST(BiliErrorTest, EveryKindHasItsOwnMessage) {
  const BiliError kinds[] = {
      BiliError::kBadLink,      BiliError::kNetwork,     BiliError::kUnavailable,
      BiliError::kRegionLocked, BiliError::kPaidContent, BiliError::kRiskControl,
      BiliError::kAccessDenied, BiliError::kBadAnswer,   BiliError::kNoStream};
  std::set<std::string> messages;
  for (BiliError kind : kinds) {
    const std::string message = BiliErrorMessage(kind);
    EXPECT_FALSE(message.empty());
    messages.insert(message);
  }
  EXPECT_EQ(messages.size(), std::size(kinds));
  // kNone has no message, and a code passed as the second argument appears in the text.
  EXPECT_EQ(BiliErrorMessage(BiliError::kNone), "");
  EXPECT_NE(BiliErrorMessage(BiliError::kRiskControl, -352).find("-352"), std::string::npos);
}

}  // namespace
}  // namespace shiliu
