// The history list: restored in order at start, capped at 18 rows while publishing, and
// its click, double click and right click.
#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"
#include "video/parse_history.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

class VideoHistoryTest : public VideoWindowTest {
 protected:
  // A stored result whose addresses lie on the media host.
  VideoRecord stored(int n, int orientation = kPortrait) {
    std::string id = std::to_string(n);
    return {"第" + id + "条",
            m_sites.mediaUrl("/c/" + id + ".jpg"),
            m_sites.mediaUrl("/v/" + id + ".mp4"),
            "",
            "https://v.douyin.com/" + id + "/",
            orientation};
  }
  std::vector<std::string> column(int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < form().rowCount(kHistoryList); ++row) {
      cells.push_back(form().cellText(kHistoryList, row, column));
    }
    return cells;
  }
  static std::vector<std::string> Titles(int newest, int oldest) {
    std::vector<std::string> titles;
    for (int n = newest; n >= oldest; --n) titles.push_back("第" + std::to_string(n) + "条");
    return titles;
  }
  static std::vector<std::string> Numbers(int top, int count) {
    std::vector<std::string> numbers;
    for (int n = top; n > top - count; --n) numbers.push_back(std::to_string(n));
    return numbers;
  }
};

TEST_F(VideoHistoryTest, PublishingPastEighteenDropsTheOldestAndRestartKeepsTheOrder) {
  for (int n = 1; n <= 18; ++n) StoreInHistory(stored(n));
  openWindow();
  EXPECT_EQ(column(1), Titles(18, 1));
  EXPECT_EQ(column(0), Numbers(18, 18));

  parse("看看 " + m_sites.shareLink("iRNBho6u"));
  ASSERT_EQ(form().rowCount(kHistoryList), 18);
  EXPECT_EQ(form().cellText(kHistoryList, 0, 0), "19");
  EXPECT_EQ(form().cellText(kHistoryList, 17, 1), "第2条");
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "2");

  // After a restart the newest result is on top again, and the rows are numbered anew.
  std::string newest = form().cellText(kHistoryList, 0, 1);
  closeWindow();
  openWindow();
  std::vector<std::string> titles = Titles(18, 2);
  titles.insert(titles.begin(), newest);
  EXPECT_EQ(column(1), titles);
  EXPECT_EQ(column(0), Numbers(18, 18));
}

TEST_F(VideoHistoryTest, ClickShowsTheRowAgainAndDoubleClickPlaysIt) {
  m_sites.setMedia("/c/1.jpg", FakeSites::LandscapeCover());
  m_sites.setMedia("/c/2.jpg", FakeSites::PortraitCover());
  StoreInHistory(stored(1, kLandscape));
  StoreInHistory(stored(2, kPortrait));
  openWindow();

  ClickRow(form(), kHistoryList, 1);  // the older, landscape result
  VideoRecord shown = shownRecord();
  EXPECT_EQ(shown.title, "第1条");
  EXPECT_EQ(shown.videoUrl, stored(1).videoUrl);
  EXPECT_EQ(shown.originalLink, "https://v.douyin.com/1/");
  EXPECT_EQ(ui::ClipboardText(), "https://v.douyin.com/1/");
  EXPECT_EQ(form().text(kPortraitDetail), "点击 一键解析 可重新解析");
  EXPECT_EQ(form().text(kLandscapeDetail), "");
  EXPECT_TRUE(WaitUntil([this] { return form().hasPicture(kLandscapePicture); }));
  EXPECT_FALSE(form().hasPicture(kPortraitPicture));

  DoubleClickRow(form(), kHistoryList, 1);
  EXPECT_EQ(window().landscapePlayer().url(), stored(1).videoUrl);
  EXPECT_TRUE(window().landscapePlayer().isShown());

  ClickRow(form(), kHistoryList, 0);  // the portrait one
  EXPECT_EQ(form().text(kLandscapeDetail), "点击 一键解析 可重新解析");
  EXPECT_TRUE(WaitUntil([this] { return form().hasPicture(kPortraitPicture); }));
  EXPECT_FALSE(form().hasPicture(kLandscapePicture));
  DoubleClickRow(form(), kHistoryList, 0);
  EXPECT_EQ(window().portraitPlayer().url(), stored(2).videoUrl);
  EXPECT_TRUE(window().portraitPlayer().isShown());
}

TEST_F(VideoHistoryTest, RightClickSavesTheShownVideo) {
  m_sites.setMedia("/v/1.mp4", FakeSites::VideoBytes());
  StoreInHistory(stored(1));
  openWindow();

  // Nothing shown yet: the user is asked to pick a row first.
  RightClickRow(form(), kHistoryList, 0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "请先 左单击 选择后再 右单击 下载");

  ClickRow(form(), kHistoryList, 0);
  RightClickRow(form(), kHistoryList, 0);
  EXPECT_TRUE(form().isChecked(kVideoBox));
  settle();
  EXPECT_EQ(form().text(kLandscapeDetail), "正在下载中...\r\n\r\n【 视 频 】：下载成功！\r\n");
  EXPECT_FALSE(form().isVisible(kLoadingPicture));
  auto files = downloadedFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].substr(0, files[0].find('_')), "第1条");
  EXPECT_EQ(fileBytes(files[0]), FakeSites::VideoBytes());
  // The box is checked on screen only; the stored option is unchanged.
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "视频"), "假");
}

}  // namespace
}  // namespace shiliu::test
