/*
 * Table tests for ReadBiliListLink, which reads which kind of list an address names: an uploader's
 * space, favourites, a season, a series or a bangumi. Each case gives the text and the expected
 * kind, uploader mid and list id, both kept as strings. The second test lists addresses that name
 * no list and must all read as kNone.
 */
#include "bilibili/bili_list_link.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

using Kind = BiliListLink::Kind;

// Cases show that trailing paths, queries and text around the link do not change the result. A
// favourites link with ftype=collect is a season, and "type=series" on a lists link makes it a
// series. Bangumi ids keep their ep, ss or md prefix, and links with no uploader leave mid empty.
TEST(BiliListLinkTest, ReadsEveryListAddress) {
  const struct {
    const char* text;
    Kind kind;
    const char* mid;
    const char* id;
  } cases[] = {
      {"https://space.bilibili.com/946974", Kind::kSpace, "946974", ""},
      {"https://space.bilibili.com/946974/", Kind::kSpace, "946974", ""},
      {"https://space.bilibili.com/946974/video?tid=0&order=click", Kind::kSpace, "946974", ""},
      {"https://space.bilibili.com/946974/upload/video", Kind::kSpace, "946974", ""},
      {"space.bilibili.com/946974?spm_id_from=333.337", Kind::kSpace, "946974", ""},
      {"https://m.bilibili.com/space/946974?from=search", Kind::kSpace, "946974", ""},
      {"看看这个UP https://space.bilibili.com/946974 很好看", Kind::kSpace, "946974", ""},
      {"https://space.bilibili.com/686127/favlist?fid=1052622027&ftype=create", Kind::kFavourites,
       "686127", "1052622027"},
      {"https://www.bilibili.com/medialist/detail/ml1052622027?type=1", Kind::kFavourites, "",
       "1052622027"},
      // Ids beyond 2^53 stay as they were written.
      {"https://space.bilibili.com/1/favlist?fid=90071992547409931", Kind::kFavourites, "1",
       "90071992547409931"},
      {"https://space.bilibili.com/686127/favlist?fid=1227671&ftype=collect", Kind::kSeason,
       "686127", "1227671"},
      {"https://space.bilibili.com/37737161/channel/collectiondetail?sid=1227671", Kind::kSeason,
       "37737161", "1227671"},
      {"https://space.bilibili.com/37737161/lists/1227671?type=season", Kind::kSeason, "37737161",
       "1227671"},
      {"https://space.bilibili.com/37737161/lists/1227671", Kind::kSeason, "37737161", "1227671"},
      {"https://space.bilibili.com/37737161/channel/seriesdetail?sid=250285&ctype=0", Kind::kSeries,
       "37737161", "250285"},
      {"https://space.bilibili.com/37737161/lists/250285?type=series", Kind::kSeries, "37737161",
       "250285"},
      {"https://www.bilibili.com/bangumi/play/ep250460?from_spmid=666.25", Kind::kBangumi, "",
       "ep250460"},
      {"https://www.bilibili.com/bangumi/play/ss25739", Kind::kBangumi, "", "ss25739"},
      {"https://www.bilibili.com/bangumi/media/md22089", Kind::kBangumi, "", "md22089"},
      {"https://m.bilibili.com/bangumi/play/ep250460", Kind::kBangumi, "", "ep250460"},
  };
  // kind, mid and id are all compared on every case, even when the kind is wrong.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const BiliListLink link = ReadBiliListLink(c.text);
    EXPECT_EQ(link.kind, c.kind);
    EXPECT_EQ(link.mid, c.mid);
    EXPECT_EQ(link.id, c.id);
  }
}

// Covers single video and short links, space pages other than video uploads, favlist or collection
// links with a missing or non-numeric id, bangumi play links with no number or with an md id,
// cheese pages, a look-alike host, another site and empty text.
TEST(BiliListLinkTest, NamesNoListForOtherAddresses) {
  for (const char* text : {
           "https://www.bilibili.com/video/BV1Px4y1m7Qs",
           "https://b23.tv/Parts3",
           "https://space.bilibili.com/",
           "https://space.bilibili.com/abc",
           "https://space.bilibili.com/946974/dynamic",
           "https://space.bilibili.com/946974/upload/audio",
           "https://space.bilibili.com/946974/favlist",
           "https://space.bilibili.com/946974/favlist?fid=abc",
           "https://space.bilibili.com/946974/channel/collectiondetail",
           "https://www.bilibili.com/bangumi/play/ep",
           "https://www.bilibili.com/bangumi/play/md22089",
           "https://www.bilibili.com/cheese/play/ss1234",
           "https://space.bilibili.com.evil.example/946974",
           "https://www.douyin.com/user/MS4wLjABAAAA",
           "",
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadBiliListLink(text).kind, Kind::kNone);
  }
}

}  // namespace
}  // namespace shiliu
