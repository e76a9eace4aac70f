/*
 * Table tests for ReadBiliLink, which reads one video link out of link or share text, and for
 * IsBiliRouteAddress. Each case gives the text and the kind, bvid, aid, page and short key
 * expected from it.
 */
#include "bilibili/bili_link.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

using Kind = BiliLink::Kind;

// Expected reading of one text. bvid is empty for av links, aid is 0 for BV links, and page is 1
// unless a usable p is given.
struct LinkCase {
  const char* text;
  Kind kind;
  const char* bvid;
  std::int64_t aid;
  int page;
  const char* shortKey;
};

TEST(BiliLinkTest, ReadsEveryLinkForm) {
  // A lowercase "bv" comes back as "BV", and p=0 or a non-number gives page 1. Bangumi and cheese
  // pages are paid content. A short bvid, "av" without a number, "av0", and hosts that only
  // contain the name are not links.
  const LinkCase cases[] = {
      {"https://www.bilibili.com/video/BV1xx411c7mD", Kind::kVideo, "BV1xx411c7mD", 0, 1, ""},
      {"https://www.bilibili.com/video/BV1xx411c7mD/?spm_id_from=333.1007&p=3", Kind::kVideo,
       "BV1xx411c7mD", 0, 3, ""},
      {"https://www.bilibili.com/video/bv1xx411c7mD?p=2", Kind::kVideo, "BV1xx411c7mD", 0, 2, ""},
      {"https://www.bilibili.com/video/av170001", Kind::kVideo, "", 170001, 1, ""},
      {"https://www.bilibili.com/video/AV170001/?p=12", Kind::kVideo, "", 170001, 12, ""},
      {"https://m.bilibili.com/video/BV1xx411c7mD?p=0", Kind::kVideo, "BV1xx411c7mD", 0, 1, ""},
      {"http://bilibili.com/video/BV1xx411c7mD?p=x", Kind::kVideo, "BV1xx411c7mD", 0, 1, ""},
      {"www.bilibili.com/video/BV1xx411c7mD", Kind::kVideo, "BV1xx411c7mD", 0, 1, ""},
      {"https://b23.tv/aBc12Xy", Kind::kShort, "", 0, 1, "aBc12Xy"},
      {"https://b23.tv/BV1xx411c7mD?share_medium=android", Kind::kShort, "", 0, 1, "BV1xx411c7mD"},
      {"【看完这个视频我悟了-哔哩哔哩】 https://b23.tv/Xy9kQ2s", Kind::kShort, "", 0, 1, "Xy9kQ2s"},
      {"【标题】 https://www.bilibili.com/video/BV1xx411c7mD?p=4 复制链接打开", Kind::kVideo,
       "BV1xx411c7mD", 0, 4, ""},
      {"https://www.bilibili.com/bangumi/play/ep123456", Kind::kPaidContent, "", 0, 1, ""},
      {"https://www.bilibili.com/cheese/play/ss1234", Kind::kPaidContent, "", 0, 1, ""},
      // Not video links.
      {"https://www.bilibili.com/video/BV1xx411c7", Kind::kNone, "", 0, 1, ""},
      {"https://www.bilibili.com/video/av", Kind::kNone, "", 0, 1, ""},
      {"https://www.bilibili.com/video/av0", Kind::kNone, "", 0, 1, ""},
      {"https://space.bilibili.com/12345", Kind::kNone, "", 0, 1, ""},
      {"https://notbilibili.com/video/BV1xx411c7mD", Kind::kNone, "", 0, 1, ""},
      {"https://www.bilibili.com.evil.example/video/BV1xx411c7mD", Kind::kNone, "", 0, 1, ""},
      {"https://b23.tv/", Kind::kNone, "", 0, 1, ""},
      {"https://v.douyin.com/iRNBho5/", Kind::kNone, "", 0, 1, ""},
      {"", Kind::kNone, "", 0, 1, ""},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.text);
    const BiliLink link = ReadBiliLink(c.text);
    EXPECT_EQ(link.kind, c.kind);
    // Fields are compared only when the kind matched, so a wrong kind gives one failure and not
    // five.
    if (link.kind != c.kind) continue;
    EXPECT_EQ(link.bvid, c.bvid);
    EXPECT_EQ(link.aid, c.aid);
    EXPECT_EQ(link.page, c.page);
    EXPECT_EQ(link.shortKey, c.shortKey);
  }
}

TEST(BiliLinkTest, RouteTakesBilibiliAddressesAndShortLinks) {
  EXPECT_TRUE(IsBiliRouteAddress("https://www.bilibili.com/video/BV1xx411c7mD"));
  EXPECT_TRUE(IsBiliRouteAddress("https://b23.tv/Xy9kQ2s"));
  // The b23.tv host matches in any case, while "bilibili" must be lowercase, and b23.tv counts
  // only as the host, not inside a path.
  EXPECT_TRUE(IsBiliRouteAddress("https://B23.TV/Xy9kQ2s"));
  // The search for "bilibili" is exact, as before.
  EXPECT_FALSE(IsBiliRouteAddress("https://www.BILIBILI.com/video/BV1xx411c7mD"));
  EXPECT_FALSE(IsBiliRouteAddress("https://v.douyin.com/iRNBho5/"));
  EXPECT_FALSE(IsBiliRouteAddress("https://example.com/b23.tv/x"));
}

}  // namespace
}  // namespace shiliu
