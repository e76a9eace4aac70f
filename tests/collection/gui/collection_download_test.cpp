// The four download buttons of the collection window: the marked episodes' files, the
// rows' statuses, the summary and the folder.
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <regex>

#include "app/bytes_on_disk.h"
#include "app/paths.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/collection_window_fixture.h"
#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "ui/framed_window.h"
#include "ui/message_box.h"
#include "ui/theme.h"

namespace shiliu {
namespace {

using namespace collection_controls;

class CollectionDownloadTest : public test::CollectionWindowTest {
 protected:
  void SetUp() override {
    CollectionWindowTest::SetUp();
    m_site.setEpisodes(14);
    openWindow();
    parse(m_site.collectionLink());
    ASSERT_EQ(form().rowCount(kEpisodeList), 14);
  }

  std::vector<const char*> buttons() const {
    return {kDownloadVideoButton, kDownloadCoverButton, kDownloadMusicButton, kDownloadAllButton};
  }
};

// An item the site does not give counts as a failure and marks its row "失败"; the
// buttons are off while the batch runs; the answer No leaves the folder closed.
TEST_F(CollectionDownloadTest, DownloadAllSavesTheMarkedEpisodes) {
  m_site.removeMedia("14.mp3");
  mark(form(), {"3", "5", "14"});
  m_boxes.answerNext(ui::kAnswerNo);
  test::ClickButton(form(), kDownloadAllButton);
  // The pressed button becomes the stop button; the other three are off.
  for (const char* button : buttons())
    EXPECT_EQ(form().isEnabled(button), button == std::string(kDownloadAllButton)) << button;
  EXPECT_EQ(form().text(kDownloadAllButton), "停止下载");
  settle();

  EXPECT_EQ(files(collectionFolder()),
            (std::vector<std::string>{"14_第十四集.jpg", "14_第十四集.mp4", "3_第三集.jpg",
                                      "3_第三集.mp3", "3_第三集.mp4", "5_第五集.jpg",
                                      "5_第五集.mp3", "5_第五集.mp4"}));
  std::vector<std::string> expected(14, kStandbyStatus);
  expected[0] = kFailedStatus;  // 14: its music is missing, and music comes last
  expected[14 - 5] = kDownloadedStatus;
  expected[14 - 3] = kDownloadedStatus;
  EXPECT_EQ(statuses(form()), expected);

  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "成功 : 8  个\r\n失败 : 1  个\r\n\r\n是否 打开 所在目录?");
  EXPECT_EQ(boxes()[1].flags, ui::kMessageYesNo);
  EXPECT_EQ(boxes()[1].title, "下载任务全部完成");
  EXPECT_TRUE(m_shell.openedFolders().empty());
  for (const char* button : buttons()) EXPECT_TRUE(form().isEnabled(button)) << button;
  EXPECT_EQ(form().text(kDownloadAllButton), "下载全部");
  EXPECT_FALSE(form().isVisible(kLoadingPicture));
}

TEST_F(CollectionDownloadTest, EachButtonSavesItsKindAndYesOpensTheFolder) {
  const struct {
    const char* button;
    const char* extension;
  } cases[] = {
      {kDownloadVideoButton, ".mp4"},
      {kDownloadCoverButton, ".jpg"},
      {kDownloadMusicButton, ".mp3"},
  };
  mark(form(), {"2"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    press(form(), c.button);
    EXPECT_EQ(boxes().back().text, "成功 : 1  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
    EXPECT_EQ(m_shell.openedFolders().back(), collectionFolder());
  }
  EXPECT_EQ(files(collectionFolder()),
            (std::vector<std::string>{"2_第二集.jpg", "2_第二集.mp3", "2_第二集.mp4"}));
  // The same episode again goes to the same file, which is found complete.
  press(form(), kDownloadVideoButton);
  EXPECT_EQ(files(collectionFolder()).size(), 3u);
  EXPECT_EQ(statuses(form())[14 - 2], "已存在");
  EXPECT_EQ(boxes().back().text, "成功 : 1  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
}

TEST_F(CollectionDownloadTest, NothingMarkedStillMakesTheFolder) {
  press(form(), kDownloadAllButton);
  EXPECT_EQ(boxes().back().text, "成功 : 0  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
  EXPECT_TRUE(files(collectionFolder()).empty());
  EXPECT_EQ(files(DownloadRoot()), std::vector<std::string>{"我的合集"});
  EXPECT_EQ(statuses(form()), std::vector<std::string>(14, kStandbyStatus));
}

// Twelve marked episodes whose videos arrive slowly: the status cells show the percent
// while they run, the pressed button stops the batch, and pressing it again fetches only
// what is missing.
class CollectionBatchTest : public test::CollectionWindowTest {
 protected:
  static constexpr int kEpisodes = 12;
  static constexpr size_t kVideoBytes = 240 * 1024;

  void SetUp() override {
    CollectionWindowTest::SetUp();
    m_site.setEpisodes(kEpisodes);
    for (int n = 1; n <= kEpisodes; ++n) m_site.setMedia(std::to_string(n) + ".mp4", VideoBytes(n));
    openWindow();
    parse(m_site.collectionLink());
    ASSERT_EQ(form().rowCount(kEpisodeList), kEpisodes);
    m_site.setMediaPace(480 * 1024);
    test::ClickButton(form(), kSelectAllButton);
  }

  static std::string VideoBytes(int n) {
    return std::string(kVideoBytes, static_cast<char>('a' + n));
  }

  int count(const std::string& status) {
    const auto all = statuses(form());
    return static_cast<int>(std::count(all.begin(), all.end(), status));
  }
};

TEST_F(CollectionBatchTest, ShowsPercentStopsAndFinishesOnlyWhatIsMissing) {
  const size_t boxesBefore = boxes().size();
  test::ClickButton(form(), kDownloadVideoButton);
  EXPECT_EQ(form().text(kDownloadVideoButton), "停止下载");
  EXPECT_FALSE(form().isEnabled(kDownloadAllButton));

  // Read the cells while the transfers run.
  const std::regex percent("视频 [0-9]{1,3}%");
  EXPECT_TRUE(test::WaitUntil([&] {
    for (const auto& status : statuses(form()))
      if (std::regex_match(status, percent)) return true;
    return false;
  }));
  EXPECT_TRUE(
      test::WaitUntil([&] { return count(kDownloadedStatus) >= 2; }, std::chrono::seconds(10)));
  test::ClickButton(form(), kDownloadVideoButton);  // "停止下载"
  settle();
  EXPECT_TRUE(test::WaitUntil([&] { return form().text(kDownloadVideoButton) == "下载视频"; }));

  const int downloaded = count(kDownloadedStatus);
  const int stopped = count(kStoppedStatus);
  EXPECT_GE(downloaded, 2);
  EXPECT_GE(stopped, 1);
  EXPECT_EQ(downloaded + stopped, kEpisodes) << testing::PrintToString(statuses(form()));
  EXPECT_EQ(boxes().size(), boxesBefore);  // a stopped batch asks nothing
  for (const char* button : {kDownloadCoverButton, kDownloadMusicButton, kDownloadAllButton})
    EXPECT_TRUE(form().isEnabled(button));

  press(form(), kDownloadVideoButton);
  EXPECT_EQ(count(kPresentStatus), downloaded);
  EXPECT_EQ(count(kDownloadedStatus), stopped);
  EXPECT_EQ(boxes().back().text, "成功 : 12  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
  for (int n = 1; n <= kEpisodes; ++n) {
    const std::string name = std::to_string(n) + "_" + test::EpisodeTitle(n) + ".mp4";
    EXPECT_EQ(test::ReadBytes(collectionFolder() + name), VideoBytes(n)) << name;
  }
}

// Not a check: the picture of a batch in progress for the README. Run by
// scripts/collection_batch_screenshot under Xvfb, which names the PNG in SHILIU_SCREENSHOT.
TEST_F(CollectionBatchTest, DISABLED_BatchInProgressScreenshot) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  m_site.setMediaPace(100 * 1024);
  test::ClickRow(form(), kEpisodeList, 0);
  test::ClickButton(form(), kDownloadVideoButton);
  // A few rows done, three running, the rest waiting.
  test::WaitUntil([&] { return count(kDownloadedStatus) >= 3; }, std::chrono::seconds(20));
  test::WaitUntil([] { return false; }, std::chrono::milliseconds(1200));
  ASSERT_TRUE(form().window()->grab().save(QString::fromLocal8Bit(output), "PNG"));
  test::ClickButton(form(), kDownloadVideoButton);
  settle();
}

}  // namespace
}  // namespace shiliu
