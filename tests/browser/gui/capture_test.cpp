// The page's responses reach the sink with URL, type and exact body while the page
// itself still gets them; scrolling and new-window links keep the capture going.
#include <QApplication>
#include <QWebEngineView>
#include <algorithm>
#include <thread>

#include "browser_test_kit.h"

namespace shiliu::test {
namespace {

bool Has(const std::vector<std::string>& bodies, const std::string& body) {
  return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

TEST_F(BrowserHostTest, ReportsXhrAndFetchAndHandsOverTheBodiesAskedFor) {
  visit("/blogger");
  const std::string profileUrl = site.url("/aweme/v1/web/user/profile/other/?sec_user_id=MS4w");
  const std::string firstPageUrl = site.url("/aweme/v1/web/aweme/post/?max_cursor=0");
  const std::string fetchUrl = site.url("/aweme/v1/web/aweme/post/?via=fetch");
  const std::string miscUrl = site.url("/api/misc?x=1");
  ASSERT_TRUE(WaitUntil([&] {
    return sink.bodiesFor(1).size() == 1 && sink.bodiesFor(2).size() == 2 &&
           sink.noticed(miscUrl, "XHR");
  }));

  EXPECT_TRUE(sink.noticed(profileUrl, "XHR"));
  EXPECT_TRUE(sink.noticed(firstPageUrl, "XHR"));
  EXPECT_TRUE(sink.noticed(fetchUrl, "Fetch"));
  EXPECT_FALSE(sink.noticed(fetchUrl, "XHR"));
  EXPECT_EQ(sink.bodiesFor(1), std::vector<std::string>{CaptureSite::ProfileBody()});
  EXPECT_TRUE(Has(sink.bodiesFor(2), CaptureSite::WorksPageBody(0)));
  EXPECT_TRUE(Has(sink.bodiesFor(2), CaptureSite::WorksPageBody(50)));
  EXPECT_EQ(sink.bodies.size(), 3u) << "a body nobody asked for was handed over";

  EXPECT_TRUE(pageShows("#profile", CaptureSite::ProfileBody()));
  EXPECT_TRUE(pageShows(".page", CaptureSite::WorksPageBody(0)));
  EXPECT_TRUE(pageShows("#fetched", CaptureSite::WorksPageBody(50)));
  EXPECT_TRUE(pageShows("#misc", R"({"misc":true})"));
}

TEST_F(BrowserHostTest, WheelNotchesFromAWorkerLoadMorePagesAlsoAfterANavigation) {
  auto pagesCaptured = [&] {
    std::vector<std::string> pages = sink.bodiesFor(2);
    pages.erase(std::remove(pages.begin(), pages.end(), CaptureSite::WorksPageBody(50)),
                pages.end());
    return pages;
  };
  // Each later visit replaces a page that was just scrolled: the notches must reach the
  // new document, not the one an earlier gesture went to.
  for (int visitNumber = 1; visitNumber <= 3; ++visitNumber) {
    SCOPED_TRACE("visit " + std::to_string(visitNumber));
    sink.bodies.clear();
    visit("/blogger?visit=" + std::to_string(visitNumber));
    ASSERT_TRUE(WaitUntil([&] { return pagesCaptured().size() == 1; }));

    int notches = 0;
    while (pagesCaptured().size() < 3 && notches < 300) {
      std::thread worker([&] { host.scrollOneNotchDown(); });
      worker.join();
      ++notches;
      WaitUntil([&] { return pagesCaptured().size() >= 3; }, 30);
    }

    const std::vector<std::string> pages = pagesCaptured();
    ASSERT_GE(pages.size(), 3u) << "after " << notches << " notches";
    EXPECT_EQ(pages[0], CaptureSite::WorksPageBody(0));
    EXPECT_EQ(pages[1], CaptureSite::WorksPageBody(1));
    EXPECT_EQ(pages[2], CaptureSite::WorksPageBody(2));
    EXPECT_GE(RunJs(view(), "document.querySelectorAll('.page').length").toInt(), 3);
  }
}

TEST_F(BrowserHostTest, NewWindowLinkLoadsInTheSameViewAndCaptureGoesOn) {
  visit("/blogger");
  ASSERT_TRUE(WaitUntil([&] { return Has(sink.bodiesFor(2), CaptureSite::WorksPageBody(0)); }));
  const auto windows = QApplication::topLevelWidgets().size();

  RunJs(view(), "document.getElementById('blank').click()");

  ASSERT_TRUE(WaitUntil([&] { return Has(sink.bodiesFor(2), CaptureSite::WorksPageBody(99)); }));
  EXPECT_EQ(view()->url(), QUrl(QString::fromStdString(site.url("/second"))));
  EXPECT_TRUE(sink.noticed(site.url("/aweme/v1/web/aweme/post/?from=second"), "XHR"));
  EXPECT_TRUE(pageShows("#page", CaptureSite::WorksPageBody(99)));
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

}  // namespace
}  // namespace shiliu::test
