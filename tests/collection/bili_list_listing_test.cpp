// Listing a Bilibili list against the fake site: every kind of list, paged and paced, and
// how a listing ends when the site refuses midway.
#include "collection/bili_list_listing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bilibili/wbi_key_cache.h"
#include "support/fake_bilibili_site.h"
#include "support/test_ca.h"

namespace shiliu {
namespace {

using test::FakeBiliList;
using test::FakeBiliVideo;

// `count` videos of one part, "BV1list" and a running number, titled "<prefix> <n>".
std::vector<FakeBiliVideo> Videos(const std::string& prefix, int count, int firstCid) {
  std::vector<FakeBiliVideo> videos;
  for (int i = 1; i <= count; ++i) {
    char bvid[16];
    // The id is "BV1", the first three bytes of the prefix and the cid padded to at least four
    // digits; for the two-character prefixes used here those three bytes are exactly the first
    // character in UTF-8. Videos("山路", 65, 1000) gives cids 1001 to 1065, titles "山路 1" to "山路
    // 65", and aids 114375683742001 onward.
    std::snprintf(bvid, sizeof bvid, "BV1%s%04d", prefix.substr(0, 3).c_str(), firstCid + i);
    // Each video has a single untitled part whose cid matches the id's number, so lists built from
    // first cids 1000, 2000, 3000 and 4000 never share a cid.
    videos.push_back({.bvid = bvid,
                      .aid = 114375683741000 + firstCid + i,
                      .title = prefix + " " + std::to_string(i),
                      .parts = {{.cid = firstCid + i, .title = ""}}});
  }
  return videos;
}

// One listing's results: the summary seen last, rows and their statuses in parallel at the same
// index, how the listing ended, and the message for that end.
struct Listed {
  CollectionInfo info;
  std::vector<EpisodeRow> rows;
  std::vector<std::string> statuses;
  BiliListingEnd end;
  std::string message;
};

// The fake site lives as long as one test, so its page log and request counts build up over every
// listing that test makes.
class BiliListListingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { test::UseTestCa(); }
  // The key cache is a process-wide singleton, so each test clears it and then begins by fetching
  // keys once; the stale-keys test counts on this.
  void SetUp() override { WbiKeyCache::instance().clear(); }

  // Reads the address as a list link, lists it through a client aimed at the fake site, and
  // records each summary and row callback.
  Listed list(const std::string& address) {
    Listed listed;
    const BiliListLink link = ReadBiliListLink(address);
    // This check does not stop the listing, so an unrecognised address still goes on to
    // ListBiliList.
    EXPECT_NE(link.kind, BiliListLink::Kind::kNone) << address;
    const BiliClient client(m_bili.sites());
    listed.end =
        ListBiliList(client, link, address,
                     {.summary = [&listed](const CollectionInfo& info) { listed.info = info; },
                      .row =
                          [&listed](const EpisodeRow& row, const std::string& status) {
                            listed.rows.push_back(row);
                            listed.statuses.push_back(status);
                          }});
    // On a listing that succeeds this message is empty, as the first test asserts.
    listed.message = BiliListingMessage(link, listed.end);
    return listed;
  }

  test::FakeBilibiliSite m_bili;
};

// Each kind of list: its rows in order, numbered from 1, its summary, and how many pages
// were asked for.
TEST_F(BiliListListingTest, EveryKindListsAllItsPages) {
  // The 65 videos are listed 30 to a page, 30, 30 and 5, so the space takes three pages.
  std::vector<FakeBiliVideo> space = Videos("山路", 65, 1000);
  // The 41st video gets a second part that is taller than wide, so this space yields 66 rows while
  // its total stays 65.
  space[40].parts.push_back({.cid = 9041, .title = "下集", .width = 1080, .height = 1920});
  space[40].parts[0].title = "上集";
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = space});
  m_bili.addFavourites(
      "1052622027", {.owner = "收藏家", .title = "学习资料", .videos = Videos("收藏", 25, 2000)});
  m_bili.addSeason("1227671", {.title = "木工入门", .videos = Videos("木工", 31, 3000)});
  m_bili.addSeries("250285", {.title = "周末练习", .videos = Videos("系列", 3, 4000)});

  // Per case: the address, rows expected, pages asked for, the summary's title and author, its
  // total, and the first row's title.
  const struct {
    const char* address;
    size_t rows;
    int pages;
    const char* title;
    const char* author;
    int total;
    const char* firstTitle;
  } cases[] = {
      {"https://space.bilibili.com/946974/video", 66, 3, "山间小路的投稿", "山间小路", 65,
       "山路 1"},
      {"https://space.bilibili.com/1/favlist?fid=1052622027&ftype=create", 25, 2, "学习资料",
       "收藏家", 25, "收藏 1"},
      {"https://space.bilibili.com/37737161/lists/1227671", 31, 2, "木工入门", "", 31, "木工 1"},
      {"https://space.bilibili.com/37737161/channel/seriesdetail?sid=250285", 3, 1, "周末练习", "",
       3, "系列 1"},
  };
  // The page log is never reset between cases, so each case's page count is how far the log grew
  // since the previous case.
  size_t pagesBefore = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const Listed listed = list(c.address);
    EXPECT_TRUE(listed.end.ok()) << listed.message;
    EXPECT_EQ(listed.message, "");
    ASSERT_EQ(listed.rows.size(), c.rows);
    EXPECT_EQ(listed.end.rows, static_cast<int>(c.rows));
    EXPECT_EQ(listed.info.title, c.title);
    EXPECT_EQ(listed.info.author, c.author);
    EXPECT_EQ(listed.info.totalEpisodes, c.total);
    EXPECT_EQ(listed.info.link, c.address);
    EXPECT_EQ(listed.info.coverUrl, m_bili.origin() + "/media/cover.jpg");
    EXPECT_EQ(listed.rows.front().title, c.firstTitle);
    for (size_t i = 0; i < listed.rows.size(); ++i) {
      EXPECT_EQ(listed.rows[i].number, std::to_string(i + 1));
      EXPECT_EQ(listed.statuses[i], "待命");
    }
    const size_t pages = m_bili.listPageTimes().size() - pagesBefore;
    EXPECT_EQ(pages, static_cast<size_t>(c.pages));
    pagesBefore += pages;
  }

  // The video of two parts in the space is one row per part, each its part's address.
  const Listed listed = list("https://space.bilibili.com/946974");
  // Rows 40 and 41 are the two parts of video 41, each titled with "P<n>" and the part's title;
  // every later row sits one place further down.
  EXPECT_EQ(listed.rows[40].title, "山路 41 P1 上集");
  EXPECT_EQ(listed.rows[41].title, "山路 41 P2 下集");
  // A part's address carries its part number as ?p=; even the single-part video in row 42 gets
  // ?p=1.
  EXPECT_EQ(listed.rows[41].videoUrl, "https://www.bilibili.com/video/" + space[40].bvid + "?p=2");
  // The 1080 by 1920 part is asserted as "0".
  EXPECT_EQ(listed.rows[41].orientation, "0");
  EXPECT_EQ(listed.rows[42].title, "山路 42");
  EXPECT_EQ(listed.rows[42].videoUrl, "https://www.bilibili.com/video/" + space[41].bvid + "?p=1");
}

// Pages of one list start at least the pace apart.
TEST_F(BiliListListingTest, PagesArePaced) {
  // The 65 videos take three pages, so there are two gaps to check.
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = Videos("山路", 65, 1000)});
  list("https://space.bilibili.com/946974");
  const auto times = m_bili.listPageTimes();
  ASSERT_EQ(times.size(), 3u);
  // Each gap must be at least 295 ms, a little under the 300 ms per page that the thousand-video
  // test budgets.
  for (size_t i = 1; i < times.size(); ++i)
    EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(295));
}

// Signing keys the site has replaced since they were fetched are fetched again, once.
TEST_F(BiliListListingTest, ASpaceRefusingStaleKeysIsSignedWithFreshOnes) {
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = Videos("山路", 3, 1000)});
  // The first listing fetches the signing keys once through the nav request and caches them.
  EXPECT_EQ(list("https://space.bilibili.com/946974").rows.size(), 3u);
  EXPECT_EQ(m_bili.navRequests(), 1);
  // Replacing the site's keys leaves the cached pair stale, so the next listing is first refused
  // and then fetches new keys.
  m_bili.setKeys({"653657f524a547ac981ded72ea172057", "6e4909c702f846728e64f6007736a338"});
  const Listed listed = list("https://space.bilibili.com/946974");
  EXPECT_TRUE(listed.end.ok()) << listed.message;
  EXPECT_EQ(listed.rows.size(), 3u);
  // Exactly one more nav request: the keys are fetched again only once.
  EXPECT_EQ(m_bili.navRequests(), 2);
}

// A listing told to stop asks for no further page.
TEST_F(BiliListListingTest, StopsBeforeTheNextPageWhenTold) {
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = Videos("山路", 65, 1000)});
  const BiliClient client(m_bili.sites());
  int rows = 0;
  const BiliListingEnd end =
      ListBiliList(client, ReadBiliListLink("https://space.bilibili.com/946974"), "",
                   {.summary = [](const CollectionInfo&) {},
                    .row = [&rows](const EpisodeRow&, const std::string&) { ++rows; },
                    .stopped = [&rows] { return rows > 0; }});
  // Thirty rows are one full space page, and a single logged page request confirms no second page
  // was asked for.
  EXPECT_EQ(rows, 30);
  EXPECT_EQ(end.rows, 30);
  EXPECT_EQ(m_bili.listPageTimes().size(), 1u);
}

TEST_F(BiliListListingTest, DeadFavouritesAreListedAsSuch) {
  std::vector<FakeBiliVideo> videos = Videos("收藏", 3, 2000);
  // This view code marks the second favourite as dead. Its row is still listed, titled "已失效视频"
  // with status "已失效", and its neighbours are unaffected.
  videos[1].viewCode = 62002;
  m_bili.addFavourites("77", {.owner = "收藏家", .title = "杂项", .videos = videos});
  const Listed listed = list("https://www.bilibili.com/medialist/detail/ml77");
  ASSERT_EQ(listed.rows.size(), 3u);
  EXPECT_EQ(listed.rows[1].title, "已失效视频");
  EXPECT_EQ(listed.statuses, (std::vector<std::string>{"待命", "已失效", "待命"}));
}

TEST_F(BiliListListingTest, BangumiEpisodesByEpisodeSeasonOrMedia) {
  // One bangumi season, 25739 in media 22089, with three episodes. The episode link points at the
  // second, yet each link lists the whole season from its first episode.
  m_bili.addBangumi(25739, 22089, "山海小镇",
                    {{.id = 250460, .cid = 901, .title = "1", .longTitle = "来到小镇"},
                     {.id = 250461, .cid = 902, .title = "2", .longTitle = "集市", .badge = "会员"},
                     {.id = 250462, .cid = 903, .title = "SP", .badge = "限免"}});
  for (const char* address : {"https://www.bilibili.com/bangumi/play/ep250461",
                              "https://www.bilibili.com/bangumi/play/ss25739",
                              "https://www.bilibili.com/bangumi/media/md22089"}) {
    SCOPED_TRACE(address);
    const Listed listed = list(address);
    ASSERT_TRUE(listed.end.ok()) << listed.message;
    EXPECT_EQ(listed.info.title, "山海小镇");
    EXPECT_EQ(listed.info.totalEpisodes, 3);
    // A numeric episode title becomes "第<n>话" followed by its long title; "SP" stays as given.
    // Each row links to its own episode.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"第1话 来到小镇", "https://www.bilibili.com/bangumi/play/ep250460"},
        {"第2话 集市", "https://www.bilibili.com/bangumi/play/ep250461"},
        {"SP", "https://www.bilibili.com/bangumi/play/ep250462"}};
    ASSERT_EQ(listed.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(listed.rows[i].title, expected[i].first);
      EXPECT_EQ(listed.rows[i].videoUrl, expected[i].second);
      EXPECT_EQ(listed.rows[i].coverUrl, m_bili.origin() + "/media/cover.jpg");
    }
    // Each row's status is its badge, or "待命" when there is none.
    EXPECT_EQ(listed.statuses, (std::vector<std::string>{"待命", "会员", "限免"}));
  }
}

// Risk control in the middle of a list stops it; the rows already listed stay. A private
// folder says it is private.
TEST_F(BiliListListingTest, RefusalsStopTheListingWithTheirMessage) {
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = Videos("山路", 65, 1000)});
  // Code -403 marks this favourites folder as private.
  m_bili.addFavourites("88", {.title = "私藏", .videos = Videos("私藏", 2, 5000), .code = -403});
  const struct {
    const char* address;
    int riskPage;
    int riskCode;
    size_t rows;
    BiliError error;
    const char* message;
  } cases[] = {
      {"https://space.bilibili.com/946974", 2, -412, 30, BiliError::kRiskControl,
       "B站风控拦截，请登录后重试或稍后再试"},
      {"https://space.bilibili.com/946974", 3, -352, 60, BiliError::kRiskControl,
       "B站风控拦截，请登录后重试或稍后再试"},
      {"https://space.bilibili.com/1/favlist?fid=88", 0, 0, 0, BiliError::kAccessDenied,
       "该收藏夹为私密收藏夹，登录收藏夹主人的账号后才能查看"},
      {"https://space.bilibili.com/5", 0, 0, 0, BiliError::kUnavailable,
       "视频不存在、已删除或未公开"},
  };
  // All cases share one fake site, so each case sets its own risk-control page and code; with page
  // 0 the last two cases end on their own refusals instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    m_bili.setRiskControlFromPage(c.riskPage, c.riskCode);
    const Listed listed = list(c.address);
    // Risk control from page 2 keeps the 30 rows of page 1, and from page 3 keeps 60. The private
    // folder and the space never added to the site list nothing.
    EXPECT_EQ(listed.rows.size(), c.rows);
    EXPECT_EQ(listed.end.error, c.error);
    EXPECT_EQ(listed.message, c.message);
  }
}

// A space of 1,000 videos lists completely, in no more than its pages' pacing and 2 s.
TEST_F(BiliListListingTest, AThousandVideosListInTime) {
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = Videos("山路", 1000, 10000)});
  const auto start = std::chrono::steady_clock::now();
  // The "/upload/video" form of a space address is read as the same space.
  const Listed listed = list("https://space.bilibili.com/946974/upload/video");
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(listed.end.ok()) << listed.message;
  EXPECT_EQ(listed.rows.size(), 1000u);
  EXPECT_EQ(listed.rows.back().title, "山路 1000");
  // 1000 videos at 30 a page take 34 pages, 33 full ones and one of 10.
  EXPECT_EQ(m_bili.listPageTimes().size(), 34u);
  // 34 × 300 ms + 2000 ms = 12200 ms, which covers every page's pacing plus the stated 2 s.
  const auto bar = std::chrono::milliseconds(34 * 300 + 2000);
  EXPECT_LE(took, bar) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
}

}  // namespace
}  // namespace shiliu
