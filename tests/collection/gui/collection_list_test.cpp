// The episode list of the collection window: showing an episode, playing it, the hint
// of the right click, the check-mark buttons and the copy buttons.
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/collection_window_fixture.h"
#include "player/player_control.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace shiliu {
namespace {

using namespace collection_controls;
using test::ClickRow;
using test::WaitUntil;

// Each test starts from a six-episode collection parsed from the fake site's link, so the episode
// list is already filled in when the test body runs.
class CollectionListTest : public test::CollectionWindowTest {
 protected:
  // A parsed collection of six episodes (3 and 6 landscape); row r holds episode 6 - r.
  void SetUp() override {
    CollectionWindowTest::SetUp();
    m_site.setEpisodes(6);
    openWindow();
    parse(m_site.collectionLink());
    ASSERT_EQ(form().rowCount(kEpisodeList), 6);
  }
  // The list shows the newest episode first, so episode 6 is row 0 and episode 5 is row 1; this
  // holds only for the six rows from SetUp.
  static int RowOf(int episode) { return 6 - episode; }
};

// The cover goes into the box that fits the episode's shape and the hint into the other;
// the clipboard gets the collection's link, not the episode's address.
TEST_F(CollectionListTest, ClickShowsTheEpisodeInTheBoxThatFits) {
  // Episode 5 is portrait, so its cover goes in the portrait box and the hint in the landscape
  // detail; episode 3 is landscape and takes the opposite boxes.
  const struct {
    int episode;
    const char* coverBox;
    const char* otherBox;
    const char* hintLabel;
    const char* emptyLabel;
  } cases[] = {
      {5, kPortraitPicture, kLandscapePicture, kLandscapeDetail, kPortraitDetail},
      {3, kLandscapePicture, kPortraitPicture, kPortraitDetail, kLandscapeDetail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.episode);
    // The clipboard is set to other text first, so the later check proves that the click wrote the
    // collection link.
    ui::SetClipboardText("something else");
    // The other box is filled beforehand, so the later check shows that the click clears it.
    form().setPicture(c.otherBox, test::TestPicture(10, 10, 0));
    ClickRow(form(), kEpisodeList, RowOf(c.episode));
    settle();
    const std::string media = m_site.origin() + "/media/" + std::to_string(c.episode);
    EXPECT_EQ(form().text(kTitleLabel), test::EpisodeTitle(c.episode));
    EXPECT_EQ(form().text(kCoverLabel), media + ".jpg");
    EXPECT_EQ(form().text(kVideoLabel), media + ".mp4");
    EXPECT_EQ(form().text(kMusicLabel), media + ".mp3");
    EXPECT_EQ(ui::ClipboardText(), m_site.collectionLink());
    EXPECT_TRUE(form().hasPicture(c.coverBox));
    EXPECT_FALSE(form().hasPicture(c.otherBox));
    EXPECT_EQ(form().text(c.hintLabel), kReparseHint);
    EXPECT_EQ(form().text(c.emptyLabel), "");
  }
}

// The episode's shape picks the player. In the third case, episode 2 is portrait, but with its
// video label cleared it plays in the landscape player, with the empty label text as its url.
TEST_F(CollectionListTest, DoubleClickPlaysOnceInThePlayerOfTheShape) {
  const struct {
    const char* what;
    int episode;
    bool clearVideo;
    bool portrait;
  } cases[] = {
      {"portrait episode", 4, false, true},
      {"landscape episode", 6, false, false},
      {"portrait episode without a video address", 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both players are hidden first, so isShown reflects only this double-click.
    window().portraitPlayer().hide();
    window().landscapePlayer().hide();
    // Starting the landscape player's count at 5 shows that a double-click leaves it at 1 rather
    // than adding to it.
    window().landscapePlayer().setPlayCount(5);
    ClickRow(form(), kEpisodeList, RowOf(c.episode));
    // The label is cleared after the click that fills it, so the double-click must read the video
    // label and not the row.
    if (c.clearVideo) form().setText(kVideoLabel, "");
    test::DoubleClickRow(form(), kEpisodeList, RowOf(c.episode));
    PlayerControl& used = c.portrait ? window().portraitPlayer() : window().landscapePlayer();
    PlayerControl& other = c.portrait ? window().landscapePlayer() : window().portraitPlayer();
    EXPECT_TRUE(used.isShown());
    EXPECT_FALSE(other.isShown());
    EXPECT_EQ(used.playCount(), 1);
    EXPECT_EQ(used.url(), form().text(kVideoLabel));
    EXPECT_FALSE(window().playbackStarting());
    settle();
  }
}

TEST_F(CollectionListTest, RightClickExplainsTheCheckMarks) {
  test::RightClickRow(form(), kEpisodeList, 0);
  // The first box is the one left by the parse in SetUp, so exactly one new box means the right
  // click showed one notice.
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "看到前面那个 口 了没 ? 选择它 再点 相对应的 下载");
  EXPECT_EQ(boxes()[1].flags, ui::kMessageInformation);
  EXPECT_EQ(boxes()[1].title, kNoticeTitle);

  // A row without a number (or no row) is not an episode: nothing happens.
  form().setCellText(kEpisodeList, 0, kNumberColumn, "");
  test::RightClickRow(form(), kEpisodeList, 0);
  // Setting the title to "kept" shows that a left click on a row without a number does not load
  // anything into the labels.
  form().setText(kTitleLabel, "kept");
  ClickRow(form(), kEpisodeList, 0);
  EXPECT_EQ(boxes().size(), 2u);
  EXPECT_EQ(form().text(kTitleLabel), "kept");
}

TEST_F(CollectionListTest, SelectAllAndInvertSetTheCheckMarks) {
  auto marks = [this] {
    std::vector<bool> checked;
    for (int row = 0; row < form().rowCount(kEpisodeList); ++row)
      checked.push_back(form().isRowChecked(kEpisodeList, row));
    return checked;
  };
  // With only row 1 checked, the first Invert checks every other row, and the second Invert
  // restores the start.
  form().setRowChecked(kEpisodeList, 1, true);
  test::ClickButton(form(), kInvertButton);
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, true, true, true, true}));
  test::ClickButton(form(), kInvertButton);
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false, false, false}));
  test::ClickButton(form(), kSelectAllButton);
  EXPECT_EQ(marks(), std::vector<bool>(6, true));

  // With the list emptied, Select All and Invert must work on zero rows without adding any.
  form().deleteAllRows(kEpisodeList);
  test::ClickButton(form(), kSelectAllButton);
  test::ClickButton(form(), kInvertButton);
  EXPECT_EQ(form().rowCount(kEpisodeList), 0);
}

TEST_F(CollectionListTest, CopyButtonsCopyTheirLabels) {
  ClickRow(form(), kEpisodeList, RowOf(2));
  const std::pair<const char*, const char*> buttons[] = {{kCopyTitleButton, kTitleLabel},
                                                         {kCopyCoverButton, kCoverLabel},
                                                         {kCopyVideoButton, kVideoLabel},
                                                         {kCopyMusicButton, kMusicLabel}};
  for (const auto& [button, label] : buttons) {
    SCOPED_TRACE(label);
    // ASSERT that each label has text, so the clipboard comparison cannot pass just because both
    // are empty.
    ASSERT_FALSE(form().text(label).empty());
    test::ClickButton(form(), button);
    EXPECT_EQ(ui::ClipboardText(), form().text(label));
  }
  // The clipboard held the music address from the last copy, so getting "" shows that an empty
  // title is still copied over it.
  form().setText(kTitleLabel, "");
  test::ClickButton(form(), kCopyTitleButton);
  EXPECT_EQ(ui::ClipboardText(), "");
  settle();
}

}  // namespace
}  // namespace shiliu
