// What a page shown in the browser cannot do: reach the web channel that reports to the
// program, or report anything at all from outside the allowed origins.
#include <QUrl>
#include <QWebEngineView>

#include "browser/webengine/capture_origins.h"
#include "browser_test_kit.h"

namespace shiliu::test {
namespace {

TEST_F(BrowserHostTest, APageCannotReachTheChannelToReportMadeUpBodies) {
  visit("/forger");
  ASSERT_TRUE(WaitUntil([&] { return RunJs(view(), "attack.done").toBool(); }));

  const QVariantMap attack = RunJs(view(), "attack").toMap();
  EXPECT_EQ(attack.value("send").toString().toStdString(), "undefined");
  EXPECT_EQ(attack.value("later").toString().toStdString(), "undefined");
  for (const auto& [tag, body] : sink.bodies) EXPECT_NE(body, "FORGED") << "tag " << tag;
  EXPECT_FALSE(sink.noticed(site.url("/aweme/v1/web/aweme/post/?forged=1"), "XHR"));
  // The page's own answer is still captured.
  EXPECT_EQ(sink.bodiesFor(2), std::vector<std::string>{CaptureSite::WorksPageBody(7)});
}

TEST_F(BrowserHostTest, APageOutsideTheAllowedOriginsReportsNothingAndStillGetsItsAnswers) {
  host.allowCaptureOriginForTesting("");
  visit("/blogger");
  EXPECT_TRUE(pageShows("#profile", CaptureSite::ProfileBody()));
  EXPECT_TRUE(pageShows("#fetched", CaptureSite::WorksPageBody(50)));
  EXPECT_TRUE(sink.notices.empty());
  EXPECT_TRUE(sink.bodies.empty());
}

TEST(CaptureOrigins, OnlyHttpsDouyinPagesAndTheOneTestOriginMayReport) {
  CaptureOrigins origins;
  origins.allowForTesting(QUrl("http://127.0.0.1:8123"));
  const struct {
    const char* page;
    bool allowed;
  } cases[] = {
      {"https://www.douyin.com/user/MS4wLjABAAAA", true},
      {"https://douyin.com/", true},
      {"https://v.douyin.com/iRNBho6u/", true},
      {"https://www.iesdouyin.com/share/user/1", true},
      {"https://WWW.DOUYIN.COM./user/x", true},
      {"http://www.douyin.com/user/x", false},
      {"https://evildouyin.com/", false},
      {"https://douyin.com.evil.example/", false},
      {"https://www.douyin.co/", false},
      {"file:///root/DaTa/index.html", false},
      {"about:blank", false},
      {"", false},
      {"http://127.0.0.1:8123/blogger", true},
      {"http://127.0.0.1:8124/blogger", false},
      {"https://127.0.0.1:8123/blogger", false},
      {"http://localhost:8123/blogger", false},
  };
  for (const auto& c : cases) EXPECT_EQ(origins.allows(QUrl(c.page)), c.allowed) << c.page;

  origins.allowForTesting(QUrl());
  EXPECT_FALSE(origins.allows(QUrl("http://127.0.0.1:8123/blogger")));
}

}  // namespace
}  // namespace shiliu::test
