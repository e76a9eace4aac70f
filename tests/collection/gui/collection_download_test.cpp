// The four download buttons of the collection window: the marked episodes' files, the
// rows' statuses, the summary and the folder.
#include "app/paths.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/collection_window_fixture.h"
#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "ui/message_box.h"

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
  for (const char* button : buttons()) EXPECT_FALSE(form().isEnabled(button)) << button;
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
  // The same episode again goes to the same file.
  press(form(), kDownloadVideoButton);
  EXPECT_EQ(files(collectionFolder()).size(), 3u);
}

TEST_F(CollectionDownloadTest, NothingMarkedStillMakesTheFolder) {
  press(form(), kDownloadAllButton);
  EXPECT_EQ(boxes().back().text, "成功 : 0  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
  EXPECT_TRUE(files(collectionFolder()).empty());
  EXPECT_EQ(files(DownloadRoot()), std::vector<std::string>{"我的合集"});
  EXPECT_EQ(statuses(form()), std::vector<std::string>(14, kStandbyStatus));
}

}  // namespace
}  // namespace shiliu
