// The user's own lists in the home window: a likes tab listed once, in order, saved into
// "<昵称>_喜欢" and not fetched again; a collection row handed to the collection window.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>

#include "app/settings_file.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger_window_fixture.h"
#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "ui/theme.h"

namespace shiliu::test {
namespace {

using namespace blogger_controls;
using namespace std::chrono_literals;

class BloggerListsTest : public BloggerWindowTest {
 protected:
  // Visits the user's own page on `tab` and waits until its profile is in and its
  // scrolling has ended, so that no report of the visit comes after.
  bool visitOwnTab(const std::string& tab, int pagesWanted) {
    form().setText(kPagesEdit, std::to_string(pagesWanted));
    pasteAndVisit(m_site.url("/user/self?showTab=" + tab));
    const bool done = WaitUntil(
        [&] {
          return session().visit().pagesCaptured() > 0 && session().visit().profileCaptured() &&
                 session().workers().running() == 0;
        },
        30s);
    ProcessPendingEvents();
    return done;
  }

  bool downloadChecked() {
    form().setChecked(kVideoBox, true);
    form().setChecked(kCoverBox, false);
    form().setChecked(kMusicBox, false);
    ClickButton(form(), kCheckAllButton);
    if (!ClickButton(form(), kDownloadCheckedButton)) return false;
    return WaitUntil([&] { return statusReports().front() == "恭喜!已全部执行完成"; }, 30s);
  }
};

TEST_F(BloggerListsTest, LikesAreListedOnceSavedIntoTheirFolderAndNotFetchedTwice) {
  ASSERT_TRUE(visitOwnTab("like", 5));
  // Both pages, then the list said it has no more.
  EXPECT_EQ(session().visit().pagesCaptured(), BloggerSite::kLikesPages);
  EXPECT_TRUE(Contains(statusReports(), "当前列表：喜欢"));

  ASSERT_TRUE(analyse());
  EXPECT_EQ(column(kWorksTitleColumn), BloggerSite::LikedTitles());
  EXPECT_TRUE(Contains(statusReports(), "分析列表：喜欢"));

  ASSERT_TRUE(downloadChecked());
  const std::string folder = std::string(BloggerSite::kOwnNickname) + "_喜欢";
  const std::vector<std::string> files = downloadedFiles(folder);
  // Nine videos and the image post's two pictures.
  ASSERT_EQ(files.size(), 11u);
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](const std::string& f) { return f.ends_with(".mp4"); }),
            9);
  EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(喜欢的作品10_\d{13}\.mp4)"))) << files[0];
  // Nothing went into a blogger's folder.
  EXPECT_TRUE(downloadedFiles(BloggerSite::kOwnNickname).empty());

  // The next analysis finds them saved; the next download fetches nothing.
  ASSERT_TRUE(analyse());
  const std::vector<std::string> statuses = column(kWorksStatusColumn);
  EXPECT_TRUE(std::all_of(statuses.begin(), statuses.end(),
                          [](const std::string& s) { return s == "已下载"; }));
  const int served = m_site.mediaServed();
  ASSERT_TRUE(downloadChecked());
  EXPECT_TRUE(Contains(statusReports(), "已完成 10 / 10"));
  EXPECT_EQ(m_site.mediaServed(), served);
  EXPECT_EQ(downloadedFiles(folder), files);
}

TEST_F(BloggerListsTest, ACollectionRowDoubleClickedIsParsedInTheCollectionWindow) {
  SettingsFile::Write(kVideoSection, "抖音站点", m_site.url(""));
  ASSERT_TRUE(visitOwnTab("mix", 2));
  EXPECT_TRUE(Contains(statusReports(), "当前列表：合集"));
  ASSERT_TRUE(analyse());
  EXPECT_EQ(column(kWorksTitleColumn),
            (std::vector<std::string>{"【合集】山海纪录片（3个作品）", "【合集】城市漫步（8个作品）"}));

  // Downloading it explains in one message what it is.
  form().setChecked(kVideoBox, true);
  form().setRowChecked(kWorksList, 0, true);
  ASSERT_TRUE(ClickButton(form(), kDownloadCheckedButton));
  ASSERT_EQ(m_boxes.shown().size(), 1u);
  EXPECT_NE(m_boxes.shown()[0].text.find("这是一个合集"), std::string::npos);

  DoubleClickRow(form(), kWorksList, 0);
  ui::Form* collection = m_shell->loadedForm(ui::WindowKind::Collection);
  ASSERT_NE(collection, nullptr);
  EXPECT_TRUE(collection->isShown());
  // The collection window parsed it: its episodes are listed.
  EXPECT_TRUE(WaitUntil([&] { return collection->rowCount("超级列表框1") > 0; }, 30s));
}

TEST_F(BloggerListsTest, SavedWorksAndAFolderOpenedFromTheFolderListGoIntoTheirFolders) {
  ASSERT_TRUE(visitOwnTab("favorite_collection", 2));
  ASSERT_TRUE(analyse());
  EXPECT_EQ(column(kWorksTitleColumn),
            (std::vector<std::string>{"收藏的作品 1", "收藏的作品 2", "收藏的作品 3"}));
  ASSERT_TRUE(downloadChecked());
  EXPECT_EQ(downloadedFiles(std::string(BloggerSite::kOwnNickname) + "_收藏").size(), 3u);

  // The folder list: one row per folder; another tab starts another list.
  ASSERT_TRUE(visitOwnTab("favorite_collection&showSubTab=favorite_folder", 2));
  EXPECT_TRUE(Contains(statusReports(), "当前列表：收藏夹"));
  ASSERT_TRUE(analyse());
  EXPECT_EQ(column(kWorksTitleColumn),
            (std::vector<std::string>{"【收藏夹】旅行（4个作品）", "【收藏夹】美食（2个作品）"}));

  // A double click opens the folder's page, whose works are the next list.
  DoubleClickRow(form(), kWorksList, 0);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return session().visit().list().kind == ListKind::kFolder &&
               session().visit().profileCaptured() && session().workers().running() == 0;
      },
      30s));
  ProcessPendingEvents();
  EXPECT_TRUE(Contains(statusReports(), "当前列表：收藏夹：旅行"));
  ASSERT_TRUE(analyse());
  EXPECT_EQ(column(kWorksTitleColumn),
            (std::vector<std::string>{"旅行 1", "旅行 2", "旅行 3", "旅行 4"}));
  ASSERT_TRUE(downloadChecked());
  const std::vector<std::string> files = downloadedFiles("旅行");
  ASSERT_EQ(files.size(), 4u);
  EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(旅行1_\d{13}\.mp4)"))) << files[0];
}

TEST_F(BloggerListsTest, ATabClickedInThePageStartsItsListAndScrollsForIt) {
  ASSERT_TRUE(visitOwnTab("favorite_collection", 5));
  EXPECT_EQ(session().visit().list().kind, ListKind::kSaved);
  runJs("openTab('like')");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return session().visit().pagesCaptured() == BloggerSite::kLikesPages &&
               session().workers().running() == 0;
      },
      30s));
  ProcessPendingEvents();
  const std::vector<std::string> reports = statusReports();
  EXPECT_TRUE(Contains(reports, "当前列表：喜欢"));
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "滚动指定页面,请执行一键解析"), 2);
  ASSERT_TRUE(analyse());
  // The saved works are not mixed in.
  EXPECT_EQ(column(kWorksTitleColumn), BloggerSite::LikedTitles());
}

TEST_F(BloggerListsTest, ListsThatCannotBeShownSayWhyInOneLine) {
  const struct {
    bool loggedIn;
    std::string page;
    std::string line;
  } cases[] = {
      {false, "/user/self?showTab=like", "请先在本窗口登录抖音"},
      {true, "/user/private?showTab=like", "该用户的喜欢列表未公开,无法获取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    m_site.setLoggedIn(c.loggedIn);
    session().ClearLog();
    pasteAndVisit(m_site.url(c.page));
    ASSERT_TRUE(WaitUntil(
        [&] { return Contains(statusReports(), c.line) && session().workers().running() == 0; },
        30s));
    ProcessPendingEvents();
    const std::vector<std::string> reports = statusReports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), c.line), 1);
    EXPECT_FALSE(Contains(reports, "喜欢：列表为空"));
    EXPECT_EQ(session().visit().pagesCaptured(), 0);
    EXPECT_FALSE(form().isEnabled(kAnalyseButton));
  }
}

// Not a check: the picture of a likes tab listed for the README. Run by
// scripts/blogger_likes_screenshot under Xvfb, which names the PNG in SHILIU_SCREENSHOT.
TEST_F(BloggerListsTest, DISABLED_LikesListedScreenshot) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  ASSERT_TRUE(visitOwnTab("like", 5));
  ASSERT_TRUE(analyse());
  ClickRow(form(), kWorksList, 1);
  WaitUntil([&] { return form().hasPicture(kPortraitPicture); }, 10s);
  WaitUntil([] { return false; }, 1200ms);
  ASSERT_TRUE(form().window()->grab().save(QString::fromLocal8Bit(output), "PNG"));
}

}  // namespace
}  // namespace shiliu::test
