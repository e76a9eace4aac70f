#include "collection/collection_extractor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_collection_site.h"
#include "support/test_ca.h"

namespace shiliu {
namespace {

using test::FakeCollectionSite;

// One run against the fake site, keeping what it reported.
struct ExtractionRun {
  CollectionOutcome outcome{};
  std::vector<CollectionInfo> summaries;
  std::vector<EpisodeRow> rows;
  int cookieReads = 0;
};

ExtractionRun Extract(FakeCollectionSite& site, const std::string& link,
                      const std::string& cookie = "") {
  ExtractionRun run;
  CollectionExtractor extractor(
      site.origin(),
      [&run, cookie] {
        ++run.cookieReads;
        return cookie;
      },
      {.summary = [&run](const CollectionInfo& info) { run.summaries.push_back(info); },
       .episode = [&run](const EpisodeRow& row) { run.rows.push_back(row); }});
  run.outcome = extractor.Extract(link);
  return run;
}

class CollectionExtractorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { test::UseTestCa(); }

  std::string page(int episode = 0) const {
    const std::string base = "/collection/" + m_site.collection().id;
    return episode == 0 ? base : base + "/" + std::to_string(episode);
  }

  FakeCollectionSite m_site;
};

// Which pages are asked for and which rows come out, by the collection's size. Rows come
// in episode order, numbered by arrival; the window shows each new one on top.
TEST_F(CollectionExtractorTest, PagesAndRowsFollowTheTotal) {
  const struct {
    int episodes;
    bool totalGiven;
    std::vector<int> pages;  // 0: the collection's own page
    CollectionOutcome outcome;
  } cases[] = {
      {6, true, {0, 1}, CollectionOutcome::kComplete},
      {7, true, {0, 1, 7}, CollectionOutcome::kCompleteInPages},
      {12, true, {0, 1, 7}, CollectionOutcome::kCompleteInPages},
      {14, true, {0, 1, 7, 14}, CollectionOutcome::kCompleteInPages},
      {4, false, {0, 1}, CollectionOutcome::kComplete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.episodes) + (c.totalGiven ? " episodes" : " episodes, no total"));
    FakeCollectionSite site;
    site.setEpisodes(c.episodes);
    if (!c.totalGiven) site.collection().totalEpisode.reset();
    const ExtractionRun run = Extract(site, site.collectionLink());

    EXPECT_EQ(run.outcome, c.outcome);
    std::vector<std::string> expectedPages;
    for (int episode : c.pages) {
      const std::string base = "/collection/" + site.collection().id;
      expectedPages.push_back(episode == 0 ? base : base + "/" + std::to_string(episode));
    }
    EXPECT_EQ(site.pageRequests(), expectedPages);
    ASSERT_EQ(run.rows.size(), static_cast<size_t>(c.episodes));
    for (int n = 1; n <= c.episodes; ++n) {
      const EpisodeRow& row = run.rows[n - 1];
      const std::string name = std::to_string(n);
      EXPECT_EQ(row.number, name);
      EXPECT_EQ(row.title, test::EpisodeTitle(n));
      EXPECT_EQ(row.videoUrl, site.origin() + "/media/" + name + ".mp4");
      EXPECT_EQ(row.coverUrl, site.origin() + "/media/" + name + ".jpg");
      EXPECT_EQ(row.musicUrl, site.origin() + "/media/" + name + ".mp3");
      EXPECT_EQ(row.orientation, n % 3 == 0 ? "1" : "0");
    }
  }
}

TEST_F(CollectionExtractorTest, SummaryIsReportedOnceBeforeTheEpisodes) {
  m_site.setEpisodes(3);
  m_site.collection().name = "《山海》纪录片 · 第一季 🌊";
  m_site.collection().author = "山海 Studio";
  const ExtractionRun run = Extract(m_site, m_site.collectionLink());
  ASSERT_EQ(run.summaries.size(), 1u);
  const CollectionInfo& info = run.summaries[0];
  EXPECT_EQ(info.link, m_site.collectionLink());
  EXPECT_EQ(info.collectionId, m_site.collection().id);
  EXPECT_EQ(info.title, "山海纪录片第一季");
  EXPECT_EQ(info.author, "山海 Studio");
  EXPECT_EQ(info.totalEpisodes, 3);
  EXPECT_EQ(info.coverUrl, m_site.origin() + "/media/collection.jpg");
}

// Full pages take complete entries only and the numbering closes the gap; the remainder
// page takes its last entries as they are, the play address standing in for playApi.
TEST_F(CollectionExtractorTest, IncompleteEntriesOnFullAndRemainderPages) {
  m_site.setEpisodes(8);
  m_site.collection().episodes[2].playApi.clear();  // episode 3, on the page of episode 1
  m_site.collection().episodes[7].playApi.clear();  // episode 8, on the remainder page
  const ExtractionRun run = Extract(m_site, m_site.collectionLink());
  std::vector<std::string> titles;
  for (const EpisodeRow& row : run.rows) titles.push_back(row.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"第一集", "第二集", "第四集", "第五集", "第六集",
                                              "第七集", "第八集"}));
  EXPECT_EQ(run.rows.back().number, "7");
  EXPECT_EQ(run.rows.back().videoUrl, m_site.origin() + "/media/8.mp4?line=1&source=addr");
}

TEST_F(CollectionExtractorTest, FailuresEndTheRunWithoutRows) {
  m_site.setEpisodes(6);
  const ExtractionRun notCollection = Extract(m_site, m_site.videoLink());
  EXPECT_EQ(notCollection.outcome, CollectionOutcome::kNotCollection);
  EXPECT_TRUE(m_site.pageRequests().empty());

  const ExtractionRun noAnswer = Extract(m_site, "https://127.0.0.1:1/douyin/share/mix");
  EXPECT_EQ(noAnswer.outcome, CollectionOutcome::kNotCollection);

  m_site.setBlocked(true);
  const ExtractionRun blocked = Extract(m_site, m_site.collectionLink());
  EXPECT_EQ(blocked.outcome, CollectionOutcome::kUnreadable);
  EXPECT_TRUE(blocked.summaries.empty());
  EXPECT_TRUE(blocked.rows.empty());
  EXPECT_EQ(m_site.pageRequests(), std::vector<std::string>{page()});
}

// The run's requests share one cookie text, the episode pages another that starts again
// from the stored cookie.
TEST_F(CollectionExtractorTest, CookiesCarryOverWithinEachPhase) {
  m_site.setEpisodes(13);
  const ExtractionRun run = Extract(m_site, m_site.collectionLink(), "sessionid=abc");
  EXPECT_EQ(run.cookieReads, 2);
  const std::vector<std::string> cookies = m_site.pageCookies();
  ASSERT_EQ(cookies.size(), 4u);  // the collection page, then episodes 1, 7 and 13
  EXPECT_NE(cookies[0].find("sessionid=abc"), std::string::npos);
  EXPECT_NE(cookies[0].find("ttwid=share1"), std::string::npos);
  EXPECT_EQ(cookies[1], "sessionid=abc");
  EXPECT_NE(cookies[2].find("page=1"), std::string::npos);
  EXPECT_NE(cookies[3].find("page=7"), std::string::npos);
}

// A collection that claims more episodes than its pages hold: a page past the end shows
// the last episodes again, which are not listed twice, and the fetch stops at the first
// page that brings nothing new, saying the run found fewer than claimed.
TEST_F(CollectionExtractorTest, ClaimedTotalBeyondTheEpisodesEndsWhenPagesBringNothingNew) {
  const struct {
    int claimed;
    int episodes;
    std::vector<int> pages;  // 0: the collection's own page
    CollectionOutcome outcome;
  } cases[] = {
      {2000000000, 8, {0, 1, 7, 13}, CollectionOutcome::kFewerThanClaimed},
      {14, 10, {0, 1, 7, 14}, CollectionOutcome::kFewerThanClaimed},
      {20, 20, {0, 1, 7, 13, 20}, CollectionOutcome::kCompleteInPages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.claimed) + " claimed, " + std::to_string(c.episodes));
    FakeCollectionSite site;
    site.setEpisodes(c.episodes);
    site.collection().totalEpisode = c.claimed;
    const ExtractionRun run = Extract(site, site.collectionLink());
    EXPECT_EQ(run.outcome, c.outcome);

    std::vector<std::string> expectedPages;
    for (int episode : c.pages) {
      const std::string base = "/collection/" + site.collection().id;
      expectedPages.push_back(episode == 0 ? base : base + "/" + std::to_string(episode));
    }
    EXPECT_EQ(site.pageRequests(), expectedPages);
    ASSERT_EQ(run.rows.size(), static_cast<size_t>(c.episodes));
    for (int n = 1; n <= c.episodes; ++n) {
      EXPECT_EQ(run.rows[n - 1].number, std::to_string(n));
      EXPECT_EQ(run.rows[n - 1].title, test::EpisodeTitle(n));
    }
  }
}

// The link reader decides what the link is: today's collection link is parsed like the
// older one; links of other kinds are no collection, and the run says what they were.
TEST_F(CollectionExtractorTest, LinksAreReadByKind) {
  m_site.setEpisodes(3);
  const std::string id = m_site.collection().id;
  const struct {
    std::string target;
    CollectionOutcome outcome;
    LinkKind kind;
    std::string what;
  } cases[] = {
      {"https://www.douyin.com/collection/" + id + "?previous_page=app_code_link",
       CollectionOutcome::kComplete, LinkKind::kCollection, ""},
      {"https://www.iesdouyin.com/share/note/7424432820954598707/?region=CN&mid=1&u_code=0",
       CollectionOutcome::kNotCollection, LinkKind::kWork, ""},
      {"https://www.iesdouyin.com/share/user/73838190950?u_code=1&sec_uid=MS4wLjABAAAA_x-Y",
       CollectionOutcome::kNotCollection, LinkKind::kUser, ""},
      {"https://webcast.amemv.com/douyin/webcast/reflow/7424432820954598707?u_code=0",
       CollectionOutcome::kNotCollection, LinkKind::kUnsupported, "抖音直播间"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    ExtractionRun run;
    CollectionExtractor extractor(
        m_site.origin(), [] { return std::string(); },
        {.summary = {}, .episode = [&run](const EpisodeRow& row) { run.rows.push_back(row); }});
    EXPECT_EQ(extractor.Extract(m_site.shareLinkTo(c.target)), c.outcome);
    EXPECT_EQ(extractor.linkRead().kind, c.kind);
    EXPECT_EQ(extractor.linkRead().what, c.what);
    EXPECT_EQ(run.rows.size(), c.kind == LinkKind::kCollection ? 3u : 0u);
    EXPECT_EQ(extractor.episodesFound(), static_cast<int>(run.rows.size()));
  }
}

}  // namespace
}  // namespace shiliu
