// The blogger window with its real browser against the local blogger site: paste and
// visit, capturing the profile and the wanted works pages while the page scrolls, new
// windows, and visits that supersede each other.
#include <QWebEnginePage>
#include <QWebEngineView>
#include <chrono>
#include <cstdio>

#include "app/settings_file.h"
#include "blogger/gui/blogger_behaviour.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger_window_fixture.h"
#include "browser/browser_host.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"

namespace shiliu::test {
namespace {

using namespace blogger_controls;
using namespace std::chrono_literals;

// Only the first address in the pasted text is taken.
TEST_F(BloggerWindowTest, PasteTakesTheFirstAddressAndAlwaysReports) {
  ui::SetClipboardText("快来看看这个博主 https://v.douyin.com/iRNBho6u/ 复制此链接，打开Dou音搜索");
  ASSERT_TRUE(ClickButton(form(), kPasteButton));
  EXPECT_EQ(form().text(kAddressEdit), "https://v.douyin.com/iRNBho6u/");
  EXPECT_EQ(statusReports(), std::vector<std::string>{"粘贴成功!可以点击访问"});

  ui::SetClipboardText("没有网址的一段话");
  ASSERT_TRUE(ClickButton(form(), kPasteButton));
  // Text without an address empties the field, yet the same success line is reported again.
  EXPECT_EQ(form().text(kAddressEdit), "");
  EXPECT_EQ(statusReports(),
            (std::vector<std::string>{"粘贴成功!可以点击访问", "粘贴成功!可以点击访问"}));
  // The visit button stays enabled even with an empty address.
  EXPECT_TRUE(form().isEnabled(kVisitButton));
}

TEST_F(BloggerWindowTest, PagesWantedComeFromTheSettingsAndGoBackOnEveryChange) {
  // With nothing stored, the edit shows 2. Each change is written to the settings at once, an
  // empty one included.
  EXPECT_EQ(form().text(kPagesEdit), "2");  // no stored value
  form().setText(kPagesEdit, "7");
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "翻页"), "7");
  form().setText(kPagesEdit, "");
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "翻页"), "");
  SettingsFile::Write(kVideoSection, "翻页", "12");
  // The workers are stopped before the shell is replaced. The new shell then reads the stored 12
  // into the edit.
  session().workers().StopAndWait();
  m_shell = std::make_unique<AppShell>([](int) {});
  m_shell->start("");
  EXPECT_EQ(form().text(kPagesEdit), "12");
}

TEST_F(BloggerWindowTest, VisitWithoutAnAddressRefusesAndChangesNothing) {
  const QUrl welcome = browserView()->url();
  const auto visit = session().visit().currentVisit();
  // An empty field, an address without a scheme, one without a host and plain words each show the
  // same error box.
  for (const char* text : {"", "www.douyin.com/user/abc", "://douyin.com", "一二三"}) {
    form().setText(kAddressEdit, text);
    ASSERT_TRUE(ClickButton(form(), kVisitButton));
  }
  ASSERT_EQ(m_boxes.shown().size(), 4u);
  for (const auto& box : m_boxes.shown()) {
    EXPECT_EQ(box.text, "请输入正确的视频分享网址");
    EXPECT_EQ(box.flags, ui::kMessageError);
  }
  // After the pending events run, the page, the visit id and the worker count are checked as
  // unchanged.
  ProcessPendingEvents();
  EXPECT_EQ(browserView()->url(), welcome);
  EXPECT_EQ(session().visit().currentVisit(), visit);
  EXPECT_EQ(session().workers().running(), 0);
}

TEST_F(BloggerWindowTest, VisitCapturesTheProfileAndTheWantedPagesWhileThePageScrolls) {
  form().setText(kPagesEdit, "5");
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "翻页"), "5");

  // The time from paste to the scroll report and the page's wheel count are printed and recorded
  // as test properties.
  const auto started = std::chrono::steady_clock::now();
  pasteAndVisit("看看这个博主 " + m_site.url("/user/first") + " 长按复制");
  EXPECT_EQ(form().text(kAddressEdit), m_site.url("/user/first"));
  ASSERT_TRUE(
      WaitUntil([&] { return Contains(statusReports(), "滚动指定页面,请执行一键解析"); }, 60s));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const int wheels = runJs("window.wheels").toInt();
  std::printf("visit to 5 captured pages: %.2f s, %d wheel steps\n", seconds, wheels);
  RecordProperty("visit_to_five_pages_ms", static_cast<int>(seconds * 1000));
  RecordProperty("wheel_steps", wheels);

  EXPECT_EQ(session().visit().pagesCaptured(), 5);
  EXPECT_EQ(form().text(kPageCounterLabel), "当前 5 页");
  EXPECT_TRUE(form().isEnabled(kAnalyseButton));
  // The five pages must come within 300 wheel steps.
  EXPECT_LE(wheels, 300);

  // The profile labels.
  EXPECT_EQ(form().text(kAuthorLabel), BloggerSite::kNickname);
  EXPECT_EQ(form().text(kUidLabel), "10086");  // the unique id is empty
  EXPECT_EQ(form().text(kFollowingLabel), "关注 12");
  EXPECT_EQ(form().text(kFavoritedLabel), "获赞 98765");
  EXPECT_EQ(form().text(kFollowersLabel), "粉丝 4321");
  EXPECT_EQ(form().text(kWorksLabel), "作品 100");
  EXPECT_EQ(form().text(kSignatureLabel), "每天分享一个小视频");
  EXPECT_EQ(form().text(kIpLocationLabel), "IP属地：云南");
  // The works count shown in the label, 100, is also kept by the session.
  EXPECT_EQ(session().totalWorks(), 100);
  EXPECT_TRUE(WaitUntil([&] { return form().hasPicture(kAvatarPicture); }));

  const auto reports = statusReports();
  for (const std::string line :
       {"正在打开博主的主页", "获取:博主数据,成功!", "抓取[测试博主小石榴]数据 成功",
        "抓取:博主作品数据_1,成功!", "抓取:博主作品数据_5,成功!"})
    EXPECT_TRUE(Contains(reports, line)) << line;
  // With 5 wanted, no sixth page is reported.
  EXPECT_FALSE(Contains(reports, "抓取:博主作品数据_6,成功!"));

  // The page got every answer, the fetch() one included, and rendered them.
  EXPECT_GE(runJs("document.querySelectorAll('.work').length").toInt(), 100);
  EXPECT_TRUE(runJs("document.getElementById('profile').textContent")
                  .toString()
                  .startsWith(QString::fromUtf8(BloggerSite::kNickname)));
  // The page rendered the works it loaded, and its fetch() answer held 20 works.
  EXPECT_EQ(runJs("document.getElementById('fetched').textContent").toString(), "20");

  // Further pages the page loads are not kept. The page's own loader is called directly:
  // the scrolling may already have left the page at its bottom, where scrolling there
  // again fires no scroll event.
  const int served = m_site.worksPagesServed();
  runJs("more()");
  ASSERT_TRUE(WaitUntil([&] { return m_site.worksPagesServed() > served; }));
  ProcessPendingEvents();
  // The extra page reached the site but not the capture: the count stays at 5.
  EXPECT_EQ(session().visit().pagesCaptured(), 5);
  EXPECT_EQ(form().text(kPageCounterLabel), "当前 5 页");
}

TEST_F(BloggerWindowTest, PagesOpenedInANewWindowLoadInTheViewAndAreCaptured) {
  ASSERT_TRUE(visitBlogger("first", 1));
  ASSERT_TRUE(
      WaitUntil([&] { return Contains(statusReports(), "滚动指定页面,请执行一键解析"); }, 30s));
  // Pages wanted becomes 2 before the link is opened, so one page from /user/second is added to
  // the one already captured.
  form().setText(kPagesEdit, "2");
  runJs("document.getElementById('other').click()");
  ASSERT_TRUE(WaitUntil([&] { return session().visit().pagesCaptured() == 2; }, 30s));
  EXPECT_EQ(browserView()->url().path(), "/user/second");
  // The second stored page's first work comes from the second blogger.
  EXPECT_EQ(session().visit().worksPages()[1].front().title, "作品 51-0 #测试");
  EXPECT_EQ(form().text(kPageCounterLabel), "当前 2 页");
}

TEST_F(BloggerWindowTest, ANewVisitEndsThePreviousProfileWait) {
  // Three visits to /plain in a row reach a page without a profile, so each visit leaves a worker
  // waiting.
  for (int visit = 0; visit < 3; ++visit) {
    form().setText(kAddressEdit, m_site.url("/plain"));
    ASSERT_TRUE(ClickButton(form(), kVisitButton));
  }
  // A page without a profile keeps its worker waiting, but only the newest visit's.
  EXPECT_TRUE(WaitUntil([&] { return session().workers().running() == 1; }));
  EXPECT_FALSE(session().visit().profileCaptured());

  ASSERT_TRUE(visitBlogger("first", 1));
  ASSERT_TRUE(WaitUntil([&] { return form().text(kAuthorLabel) == BloggerSite::kNickname; }));
  ProcessPendingEvents();
  const auto reports = statusReports();
  // After the real visit the profile and scroll reports each appear once, so released workers
  // reported nothing.
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "抓取[测试博主小石榴]数据 成功"), 1);
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "滚动指定页面,请执行一键解析"), 1);
}

TEST_F(BloggerWindowTest, VisitingTheSameBloggerAgainKeepsTheProfileAndScrolls) {
  ASSERT_TRUE(visitBlogger("first", 1));
  ASSERT_TRUE(
      WaitUntil([&] { return Contains(statusReports(), "滚动指定页面,请执行一键解析"); }, 30s));
  // The label is changed by hand to see whether a second visit rewrites it.
  form().setText(kUidLabel, "uid changed by the test");
  ASSERT_TRUE(visitBlogger("first", 1));
  ProcessPendingEvents();
  const auto reports = statusReports();
  // The second visit scrolls again but does not capture the profile anew, so the changed label
  // stays.
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "滚动指定页面,请执行一键解析"), 2);
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "抓取[测试博主小石榴]数据 成功"), 1);
  EXPECT_EQ(form().text(kUidLabel), "uid changed by the test");
}

}  // namespace
}  // namespace shiliu::test
