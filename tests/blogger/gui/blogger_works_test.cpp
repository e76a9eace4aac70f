// The works list of the blogger window after a real capture: the analysis with its rows
// and dedupe, details and playing, checking rows, and the downloads into the blogger's
// folder.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>

#include "blogger/capture_rules.h"
#include "blogger/gui/blogger_behaviour.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/works_row.h"
#include "blogger_window_fixture.h"
#include "player/player_control.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"

namespace shiliu::test {
namespace {

using namespace blogger_controls;
using namespace std::chrono_literals;

// Test fixture over the window of BloggerWindowTest, adding a helper that captures and analyses
// pages and a reader of which works rows are checked.
class BloggerWorksTest : public BloggerWindowTest {
 protected:
  // Captures and analyses `pages` pages of the first blogger.
  void listWorks(int pages) {
    // A failed ASSERT inside this void helper returns only from the helper, so the calling test
    // carries on and its later expectations fail in its place.
    ASSERT_TRUE(visitBlogger("first", pages));
    ASSERT_TRUE(analyse());
  }

  // Scans every row of the works list from top to bottom, so the indices come back in ascending
  // order and can be compared directly with a built expected vector.
  std::vector<int> checkedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < form().rowCount(kWorksList); ++row)
      if (form().isRowChecked(kWorksList, row)) rows.push_back(row);
    return rows;
  }
};

TEST_F(BloggerWorksTest, AnalysisListsEveryWorkOnceNumberedAcrossPages) {
  listWorks(3);
  // Pages 2 and 3 each repeat two videos of the page before: those rows go, and the
  // numbers keep their gaps.
  std::vector<std::string> numbers;
  // Three pages of twenty give numbers 1 to 60. Rows 21 and 22 (the first two of page 2) and 41
  // and 42 (the first two of page 3) are dropped as repeats, which leaves 56 numbers.
  for (int n = 1; n <= 60; ++n)
    if (n != 21 && n != 22 && n != 41 && n != 42) numbers.push_back(std::to_string(n));
  EXPECT_EQ(column(kWorksNumberColumn), numbers);

  const auto titles = column(kWorksTitleColumn);
  // Index 20 is the 21st remaining row, which is number 23. Since numbers 21 and 22 (works 2-0 and
  // 2-1) were removed, that row is page 2's third work, 2-2. The last row is number 60, work 3-19.
  EXPECT_EQ(titles.front(), "作品 1-0 #测试");
  EXPECT_EQ(titles[20], "作品 2-2 #测试");
  EXPECT_EQ(titles.back(), "作品 3-19 #测试");
  // The fetch() page never got in.
  EXPECT_TRUE(std::none_of(titles.begin(), titles.end(), [](const std::string& t) {
    return t.find("90-") != std::string::npos;
  }));
  // Index 1 is the second work of page 1, so its video and cover addresses come from page 1, item
  // 1 of the fake site.
  EXPECT_EQ(column(kWorksVideoColumn)[1], m_site.videoUrl(1, 1));
  EXPECT_EQ(column(kWorksCoverColumn)[1], m_site.coverUrl(1, 1));
  const auto orientations = column(kWorksOrientationColumn);
  // In this column "0" marks a portrait work and "1" a landscape one. The first three rows are one
  // portrait work followed by two landscape works, which the playing test below relies on.
  EXPECT_EQ(std::vector<std::string>(orientations.begin(), orientations.begin() + 3),
            (std::vector<std::string>{"0", "1", "1"}));
  const auto statuses = column(kWorksStatusColumn);
  // Before any download, every row carries the same idle status text.
  EXPECT_TRUE(std::all_of(statuses.begin(), statuses.end(),
                          [](const std::string& s) { return s == "待命"; }));

  // The status line starts afresh with the analysis.
  const auto reports = statusReports();
  // The reports are newest first, so they read from the end: submission, the start with the page
  // count 3, pages 1 to 3 added, the dedupe, and completion. Nothing is left over from the visit's
  // own reports.
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "任务全部完成", "正在进行作品去重", "添加作品成功_3", "添加作品成功_2",
                         "添加作品成功_1", "博主作品开始分析中...3", "正在提交分析博主作品数据"}));
  // Once the analysis ends, the visit is back to idle and a new visit can be started.
  EXPECT_EQ(session().visit().mode(), BloggerVisit::kIdle);
  EXPECT_TRUE(form().isEnabled(kVisitButton));
}

TEST_F(BloggerWorksTest, NoPageGetsInWhileTheAnalysisRuns) {
  ASSERT_TRUE(visitBlogger("first", 1));
  // Five pages are asked for but only one was captured. The analysis still runs on what it has and
  // lists that one page's 20 works.
  form().setText(kPagesEdit, "5");
  // The pause slows the analysis, so that the page injected below arrives while it is still
  // running.
  window().behaviour().analysis().setPagePause(500ms);
  ASSERT_TRUE(ClickButton(form(), kAnalyseButton));
  EXPECT_FALSE(form().isEnabled(kAnalyseButton));
  EXPECT_FALSE(form().isEnabled(kVisitButton));
  // The page is handed straight to the capture handler, as the browser would do. A captured count
  // still at 1 shows that the page was refused.
  window().behaviour().capture().OnResponseBody(kWorksPageTag, m_site.worksPage(2));
  EXPECT_EQ(session().visit().pagesCaptured(), 1);
  // The analyse button coming back on marks the end of the analysis, and the wait gives it up to
  // ten seconds.
  ASSERT_TRUE(WaitUntil([&] { return form().isEnabled(kAnalyseButton); }, 10s));
  EXPECT_EQ(form().rowCount(kWorksList), 20);
}

TEST_F(BloggerWorksTest, ARowShowsItsDetailsAndPlaysInThePlayerOfItsOrientation) {
  listWorks(1);
  ClickRow(form(), kWorksList, 1);  // a landscape work
  EXPECT_EQ(form().text(kTitleLabel), "作品 1-1 #测试");
  EXPECT_EQ(form().text(kCoverLabel), m_site.coverUrl(1, 1));
  EXPECT_EQ(form().text(kVideoLabel), m_site.videoUrl(1, 1));
  // The music address is served from the fake site under a path made of the page and item numbers.
  EXPECT_EQ(form().text(kMusicLabel), m_site.url("/media/music/1-1.mp3"));
  // A single click shows the cover in the portrait picture box even for a landscape work. The
  // cover loads asynchronously, which is why the next line waits.
  EXPECT_TRUE(form().isVisible(kPortraitPicture));
  EXPECT_TRUE(WaitUntil([&] { return form().hasPicture(kPortraitPicture); }));

  PlayerControl& portrait = window().portraitPlayer();
  PlayerControl& landscape = window().landscapePlayer();
  // The double click picks the player that matches the row's orientation column. Row 1 is "1", so
  // the landscape player and its box are used.
  DoubleClickRow(form(), kWorksList, 1);
  EXPECT_TRUE(landscape.isShown());
  EXPECT_FALSE(portrait.isShown());
  EXPECT_TRUE(form().isVisible(kLandscapePicture));
  EXPECT_EQ(landscape.url(), m_site.videoUrl(1, 1));
  EXPECT_EQ(session().visit().mode(), BloggerVisit::kLandscapePlaying);
  // A one-second play timer watches the player. The visit's mode records which player is busy.
  EXPECT_EQ(form().timerPeriod(kPlayTimer), 1000);
  EXPECT_EQ(statusReports().front(), "执行播放视频");

  // While a player is in use no works page gets in.
  window().behaviour().capture().OnResponseBody(kWorksPageTag, m_site.worksPage(2));
  EXPECT_EQ(session().visit().pagesCaptured(), 1);

  // The one-second clip ends; the next tick hides the player and its box.
  if (WaitUntil([&] { return landscape.status() == PlayerControl::kStoppedText; }, 15s)) {
    FireTimer(form(), kPlayTimer);
    EXPECT_FALSE(landscape.isShown());
    EXPECT_FALSE(form().isVisible(kLandscapePicture));
    EXPECT_EQ(form().timerPeriod(kPlayTimer), 0);
  } else {
    // Instead of an assert, this records a failure and continues, so the later steps of the test
    // still run.
    ADD_FAILURE() << "the clip did not end: " << landscape.status();
  }

  ClickRow(form(), kWorksList, 0);  // a portrait work
  DoubleClickRow(form(), kWorksList, 0);
  EXPECT_TRUE(portrait.isShown());
  EXPECT_FALSE(landscape.isShown());
  EXPECT_FALSE(form().isVisible(kLandscapePicture));
  EXPECT_EQ(portrait.url(), m_site.videoUrl(1, 0));
  EXPECT_EQ(session().visit().mode(), BloggerVisit::kPortraitPlaying);

  // Closing stops the portrait player and hides both picture boxes at once, but the player window
  // stays until the next tick hides it.
  ASSERT_TRUE(ClickButton(form(), kCloseCoversButton));
  EXPECT_EQ(portrait.status(), PlayerControl::kStoppedText);
  EXPECT_FALSE(form().isVisible(kPortraitPicture));
  EXPECT_FALSE(form().isVisible(kLandscapePicture));
  EXPECT_EQ(statusReports().front(), "已关闭视频和封面");
  FireTimer(form(), kPlayTimer);
  EXPECT_FALSE(portrait.isShown());

  // A new visit puts everything away and lets works pages in again.
  DoubleClickRow(form(), kWorksList, 0);
  ClickRow(form(), kWorksList, 0);
  form().setText(kAddressEdit, m_site.url("/plain"));
  ASSERT_TRUE(ClickButton(form(), kVisitButton));
  EXPECT_FALSE(portrait.isShown());
  EXPECT_EQ(portrait.status(), PlayerControl::kStoppedText);
  EXPECT_FALSE(form().isVisible(kPortraitPicture));
  EXPECT_FALSE(form().isVisible(kLandscapePicture));
  EXPECT_EQ(session().visit().mode(), BloggerVisit::kIdle);
  EXPECT_FALSE(form().isEnabled(kAnalyseButton));  // until this visit's first page
  EXPECT_EQ(form().rowCount(kWorksList), 20);      // the list stays until the next analysis
}

TEST_F(BloggerWorksTest, CopyButtonsPutTheShownTextsOnTheClipboard) {
  listWorks(1);
  ClickRow(form(), kWorksList, 2);
  // Each copy button is paired with the label whose text it must place on the clipboard. Streaming
  // the button name identifies which pair failed.
  const std::pair<const char*, const char*> buttons[] = {{kCopyTitleButton, kTitleLabel},
                                                         {kCopyCoverButton, kCoverLabel},
                                                         {kCopyVideoButton, kVideoLabel},
                                                         {kCopyMusicButton, kMusicLabel}};
  for (const auto& [button, label] : buttons) {
    ASSERT_TRUE(ClickButton(form(), button));
    EXPECT_EQ(ui::ClipboardText(), form().text(label)) << button;
  }
}

TEST_F(BloggerWorksTest, CheckAllAndInvert) {
  listWorks(1);
  // With rows 0 and 1 checked, invert leaves rows 2 to 19 checked. Check all then checks all 20,
  // whatever was checked before.
  form().setRowChecked(kWorksList, 0, true);
  form().setRowChecked(kWorksList, 1, true);
  ASSERT_TRUE(ClickButton(form(), kInvertButton));
  std::vector<int> expected;
  for (int row = 2; row < 20; ++row) expected.push_back(row);
  EXPECT_EQ(checkedRows(), expected);
  ASSERT_TRUE(ClickButton(form(), kCheckAllButton));
  EXPECT_EQ(checkedRows().size(), 20u);
}

TEST_F(BloggerWorksTest, DownloadCheckedSavesTheCheckedKindsOfCheckedRows) {
  listWorks(1);
  form().setRowChecked(kWorksList, 0, true);
  form().setRowChecked(kWorksList, 2, true);
  // Only the cover kind is chosen, so the two checked rows give exactly two .jpg files.
  form().setChecked(kCoverBox, true);
  ASSERT_TRUE(ClickButton(form(), kDownloadCheckedButton));
  ASSERT_TRUE(WaitUntil([&] { return statusReports().front() == "恭喜!已全部执行完成"; }, 15s));
  const auto files = downloadedFiles(BloggerSite::kNickname);
  ASSERT_EQ(files.size(), 2u);
  // The file name is the title without its spaces, hyphen and "#", followed by thirteen digits.
  // Row 0 "作品 1-0 #测试" becomes "作品10测试", and row 2 becomes "作品12测试".
  EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(作品10测试_\d{13}\.jpg)"))) << files[0];
  EXPECT_TRUE(std::regex_match(files[1], std::regex(R"(作品12测试_\d{13}\.jpg)"))) << files[1];
  const auto reports = statusReports();
  // One success line per cover file, so 2.
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "【 封 面 】：下载成功！"), 2);
  // The batch's count shows once, as it stood last.
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                          [](const std::string& r) { return r.starts_with("已完成 "); }),
            1);
  // The running count replaces its earlier line instead of stacking, so only the last state, 2 of
  // 2, is left.
  EXPECT_NE(std::find(reports.begin(), reports.end(), "已完成 2 / 2"), reports.end());
  // After the batch, the button is back to its idle label.
  EXPECT_EQ(form().text(kDownloadCheckedButton), "下载所选");
}

TEST_F(BloggerWorksTest, DownloadCheckedCountsRowsWithoutTheKindAndRemindsWithoutKinds) {
  listWorks(1);
  form().setRowChecked(kWorksList, 0, true);
  // Emptying row 0's video cell leaves the chosen kind without an address. The batch still
  // completes, and no file is written.
  form().setCellText(kWorksList, 0, kWorksVideoColumn, "");
  form().setChecked(kVideoBox, true);
  ASSERT_TRUE(ClickButton(form(), kDownloadCheckedButton));
  ASSERT_TRUE(WaitUntil([&] { return statusReports().front() == "恭喜!已全部执行完成"; }, 15s));
  EXPECT_TRUE(downloadedFiles(BloggerSite::kNickname).empty());

  // With no kind chosen, the reminder goes both to the status line and to an information message
  // box that m_boxes records.
  form().setChecked(kVideoBox, false);
  ASSERT_TRUE(ClickButton(form(), kDownloadCheckedButton));
  const std::string reminder = "请选择要下载的视频,或是否已选择类型!";
  ASSERT_TRUE(WaitUntil([&] { return statusReports().front() == reminder; }, 15s));
  // The box can appear after the status line has been written, hence a second wait.
  ASSERT_TRUE(WaitUntil([&] { return !m_boxes.shown().empty(); }));
  EXPECT_EQ(m_boxes.shown().back().text, reminder);
  EXPECT_EQ(m_boxes.shown().back().flags, ui::kMessageInformation);
}

TEST_F(BloggerWorksTest, DownloadButtonsSaveOnlyTheirMediumOfTheShownWork) {
  listWorks(1);
  // Row 3 is number 4, titled "作品 1-3 #测试", which gives the file name "作品13测试".
  ClickRow(form(), kWorksList, 3);
  ASSERT_TRUE(ClickButton(form(), kDownloadMusicButton));
  ASSERT_TRUE(WaitUntil([&] { return statusReports().front() == "【 音 乐 】：下载成功！"; }, 15s));
  const auto files = downloadedFiles(BloggerSite::kNickname);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(作品13测试_\d{13}\.mp3)"))) << files[0];

  // An address that cannot be fetched says so.
  form().setText(kCoverLabel, m_site.url("/media/missing.png"));
  ASSERT_TRUE(ClickButton(form(), kDownloadCoverButton));
  ASSERT_TRUE(WaitUntil(
      [&] { return statusReports().front() == "【 封 面 】：下载失败！请复制地址人工下载！"; },
      15s));
  // The failed fetch adds no file; only the music file from before is there.
  EXPECT_EQ(downloadedFiles(BloggerSite::kNickname).size(), 1u);
}

TEST_F(BloggerWorksTest, FiftyPagesAreListedAndDedupedWhileTheWindowStaysResponsive) {
  // Fifty captured pages of twenty works, as if the page had been scrolled that far.
  form().setText(kPagesEdit, "50");
  // The visit is started directly and fifty pages are fed into the capture handler, with no
  // browser and no per-page pause.
  session().visit().StartVisit();
  for (int page = 1; page <= 50; ++page)
    window().behaviour().capture().OnResponseBody(kWorksPageTag, m_site.worksPage(page));
  ASSERT_EQ(session().visit().pagesCaptured(), 50);

  // The UI thread's longest stretch without running its events while the analysis runs.
  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  // A 5 ms timer on the UI thread records the longest time between its ticks. Any stretch in which
  // the analysis keeps the event loop from running shows up as a large gap.
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
  ticker.start(5);
  sinceTick.start();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(analyse());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ticker.stop();
  // The timing is printed, and RecordProperty also stores it in the test's XML report.
  std::printf("analysis of 50 pages without pauses: %.2f s, longest UI gap %lld ms\n", seconds,
              static_cast<long long>(longestGap));
  RecordProperty("analysis_ms", static_cast<int>(seconds * 1000));
  RecordProperty("longest_ui_gap_ms", static_cast<int>(longestGap));

  // Each page after the first repeats kRepeatsPerPage works of the page before. For example, with
  // 2 repeats this gives 1000 − 98 = 902 rows.
  EXPECT_EQ(form().rowCount(kWorksList), 50 * 20 - 49 * BloggerSite::kRepeatsPerPage);
  // Numbers keep their gaps, so the last row is still number 50 × 20 = 1000.
  EXPECT_EQ(column(kWorksNumberColumn).back(), "1000");
  // The UI must never stall for a second or more during the analysis.
  EXPECT_LT(longestGap, 1000);
}

}  // namespace
}  // namespace shiliu::test
