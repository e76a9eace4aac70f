// The three windows in the running shell: navigation, hiding versus ending, the clocks
// with their quotes and the collection hand-over, dragging and the players.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <map>
#include <vector>

#include "shell/app_shell.h"
#include "blogger/gui/blogger_window.h"
#include "collection/gui/collection_window.h"
#include "support/gui/gui_actions.h"
#include "support/gui/message_box_recorder.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "video/gui/video_window.h"

namespace shiliu {
namespace {

using test::ClickButton;
using test::FireTimer;
using test::ProcessPendingEvents;
using ui::WindowKind;

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Behaviour attached to the windows may ask the user something or read the clipboard:
    // no box may block, and the clipboard holds no link.
    ui::SetClipboardText("no link here");
    m_shell = std::make_unique<AppShell>([this](int code) { m_exitCodes.push_back(code); });
    m_shell->start("");
    ProcessPendingEvents();
  }

  ui::Form* form(WindowKind which) const { return m_shell->loadedForm(which); }
  bool shown(WindowKind which) const { return form(which) != nullptr && form(which)->isShown(); }

  test::MessageBoxRecorder m_boxes;
  std::unique_ptr<AppShell> m_shell;
  std::vector<int> m_exitCodes;
};

TEST_F(WindowsTest, AtStartOnlyTheHomeWindowIsLoaded) {
  EXPECT_TRUE(shown(WindowKind::Blogger));
  EXPECT_EQ(form(WindowKind::Video), nullptr);
  EXPECT_EQ(form(WindowKind::Collection), nullptr);
}

TEST_F(WindowsTest, NavigationButtonsOpenTheWindowsOfTheTable) {
  const struct {
    WindowKind from;
    const char* button;
    const char* caption;
    WindowKind opens;
  } cases[] = {
      {WindowKind::Blogger, "超级按钮_主页", "视频", WindowKind::Video},
      {WindowKind::Blogger, "超级按钮5", "合集", WindowKind::Collection},
      {WindowKind::Video, "超级按钮_主页", "主页", WindowKind::Blogger},
      {WindowKind::Video, "超级按钮5", "合集", WindowKind::Collection},
      {WindowKind::Collection, "超级按钮_主页", "主页", WindowKind::Blogger},
      {WindowKind::Collection, "超级按钮5", "视频", WindowKind::Video},
  };
  m_shell->open(WindowKind::Video);
  m_shell->open(WindowKind::Collection);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.caption);
    for (auto which : {WindowKind::Blogger, WindowKind::Video, WindowKind::Collection})
      form(which)->hide();
    form(c.from)->show();
    EXPECT_EQ(form(c.from)->text(c.button), c.caption);
    ASSERT_TRUE(ClickButton(*form(c.from), c.button));
    EXPECT_TRUE(shown(c.opens));
    EXPECT_TRUE(shown(c.from));  // the window that asked is left as it was
  }
}

TEST_F(WindowsTest, WindowsLoadOnceAndStayLoadedWhenClosed) {
  ClickButton(*form(WindowKind::Blogger), "超级按钮_主页");
  ui::Form* video = form(WindowKind::Video);
  ASSERT_NE(video, nullptr);
  video->setText("透明标签_标题", "kept");
  ClickButton(*video, "图形按钮_关闭");
  EXPECT_FALSE(video->isShown());
  ClickButton(*form(WindowKind::Blogger), "超级按钮_主页");
  EXPECT_EQ(form(WindowKind::Video), video);
  EXPECT_TRUE(video->isShown());
  EXPECT_EQ(video->text("透明标签_标题"), "kept");
  EXPECT_TRUE(m_exitCodes.empty());
}

TEST_F(WindowsTest, CollectionOpenedFromTheVideoWindowIsOwnedByIt) {
  m_shell->open(WindowKind::Video);
  ClickButton(*form(WindowKind::Video), "超级按钮5");
  EXPECT_EQ(form(WindowKind::Collection)->window()->parentWidget(),
            form(WindowKind::Video)->window());
}

TEST_F(WindowsTest, VideoCloseStopsBothClocksAndReopeningRestartsTheQuoteClock) {
  m_shell->open(WindowKind::Video);
  ui::Form& video = *form(WindowKind::Video);
  video.setTimerPeriod("时钟_解析", 50);
  ClickButton(video, "图形按钮_关闭");
  EXPECT_EQ(video.timerPeriod("时钟_实时"), 0);
  EXPECT_EQ(video.timerPeriod("时钟_解析"), 0);
  EXPECT_FALSE(video.isShown());
  m_shell->open(WindowKind::Video);
  EXPECT_EQ(video.timerPeriod("时钟_实时"), 1000);
  EXPECT_EQ(video.timerPeriod("时钟_解析"), 0);
}

TEST_F(WindowsTest, CloseButtonsHideExceptTheHomeWindowsWhichEndsTheProgram) {
  m_shell->open(WindowKind::Collection);
  ClickButton(*form(WindowKind::Collection), "图形按钮_关闭");
  EXPECT_FALSE(shown(WindowKind::Collection));
  EXPECT_TRUE(m_exitCodes.empty());
  // A close asked for by the system behaves as the window's own close button.
  m_shell->open(WindowKind::Video);
  form(WindowKind::Video)->window()->close();
  EXPECT_FALSE(shown(WindowKind::Video));
  EXPECT_TRUE(m_exitCodes.empty());

  m_shell->open(WindowKind::Video);
  ClickButton(*form(WindowKind::Blogger), "图形按钮_关闭");
  EXPECT_EQ(m_exitCodes, std::vector<int>{0});
  EXPECT_FALSE(shown(WindowKind::Blogger));
  EXPECT_FALSE(shown(WindowKind::Video));
}

TEST_F(WindowsTest, MinimizeButtonsMinimize) {
  for (auto which : {WindowKind::Blogger, WindowKind::Video, WindowKind::Collection}) {
    m_shell->open(which);
    ClickButton(*form(which), "图形按钮_小化");
    EXPECT_TRUE(form(which)->window()->isMinimized());
    m_shell->open(which);
    EXPECT_FALSE(form(which)->window()->isMinimized());
  }
}

// Ticks the clock n times and returns the tick numbers (from 1) at which the quote label
// changed. Before each tick the label gets a text no quote has.
std::vector<int> QuoteChanges(ui::Form& form, int ticks) {
  std::vector<int> changed;
  for (int tick = 1; tick <= ticks; ++tick) {
    form.setText("透明标签_鸡汤", "-");
    FireTimer(form, "时钟_实时");
    if (form.text("透明标签_鸡汤") != "-") changed.push_back(tick);
  }
  return changed;
}

TEST_F(WindowsTest, VideoQuoteChangesEveryTenSeconds) {
  m_shell->open(WindowKind::Video);
  EXPECT_EQ(QuoteChanges(*form(WindowKind::Video), 35), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(m_shell->videoWindow()->quoteTicks(), 10);
}

TEST_F(WindowsTest, CollectionQuoteChangesFiveTimesAndThenStays) {
  m_shell->open(WindowKind::Collection);
  EXPECT_EQ(QuoteChanges(*form(WindowKind::Collection), 120),
            (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST_F(WindowsTest, CollectionLinkIsHandedOverToTheCollectionWindowsParse) {
  m_shell->open(WindowKind::Video);
  VideoWindow& video = *m_shell->videoWindow();
  // The hand-over waits for the flag: no tick opens anything while the state is idle.
  FireTimer(video.form(), "时钟_实时");
  EXPECT_EQ(form(WindowKind::Collection), nullptr);

  video.state().setParseState(VideoState::kCollectionLink);
  FireTimer(video.form(), "时钟_实时");
  EXPECT_EQ(video.state().parseState(), VideoState::kIdle);
  ASSERT_TRUE(shown(WindowKind::Collection));
  EXPECT_EQ(form(WindowKind::Collection)->window()->parentWidget(), video.form().window());

  // Loaded already: the parse button's action runs on it (not while it is disabled).
  int parses = 0;
  form(WindowKind::Collection)->onClick("超级按钮_解析", [&] { ++parses; });
  video.state().setParseState(VideoState::kCollectionLink);
  FireTimer(video.form(), "时钟_实时");
  EXPECT_EQ(parses, 1);
  form(WindowKind::Collection)->setEnabled("超级按钮_解析", false);
  video.state().setParseState(VideoState::kCollectionLink);
  FireTimer(video.form(), "时钟_实时");
  EXPECT_EQ(parses, 1);
}

TEST_F(WindowsTest, PlayersAreCreatedHiddenOverTheCoverBoxesAtFirstShow) {
  m_shell->open(WindowKind::Video);
  VideoWindow& video = *m_shell->videoWindow();
  ASSERT_TRUE(test::WaitUntil([&] { return video.playersCreated(); }));
  EXPECT_FALSE(video.portraitPlayer().isShown());
  EXPECT_FALSE(video.landscapePlayer().isShown());
  EXPECT_TRUE(m_shell->bloggerWindow()->playersCreated());
}

TEST_F(WindowsTest, StoppedPlayersAreHiddenOnlyWhileNoParseRuns) {
  m_shell->open(WindowKind::Video);
  VideoWindow& video = *m_shell->videoWindow();
  ASSERT_TRUE(test::WaitUntil([&] { return video.playersCreated(); }));
  video.portraitPlayer().show();  // nothing to play: its status reads stopped
  video.state().setParseState(VideoState::kResultReady);
  FireTimer(video.form(), "时钟_实时");
  EXPECT_TRUE(video.portraitPlayer().isShown());
  video.state().setParseState(VideoState::kIdle);
  FireTimer(video.form(), "时钟_实时");
  EXPECT_FALSE(video.portraitPlayer().isShown());

  m_shell->open(WindowKind::Collection);
  CollectionWindow& collection = *m_shell->collectionWindow();
  ASSERT_TRUE(test::WaitUntil([&] { return collection.playersCreated(); }));
  collection.landscapePlayer().show();
  collection.setPlaybackStarting(true);
  FireTimer(collection.form(), "时钟_实时");
  EXPECT_TRUE(collection.landscapePlayer().isShown());
  collection.setPlaybackStarting(false);
  FireTimer(collection.form(), "时钟_实时");
  EXPECT_FALSE(collection.landscapePlayer().isShown());
}

TEST_F(WindowsTest, DraggingALabelOrTheBackgroundMovesTheWindowButAButtonDoesNot) {
  ui::Form& home = *form(WindowKind::Blogger);
  QWidget* window = home.window();
  const QPoint start = window->pos();
  test::DragBy(home.widget("透明标签2"), QPoint(30, 20));
  EXPECT_EQ(window->pos(), start + QPoint(30, 20));
  test::DragBy(home.widget("标签_提示"), QPoint(-10, 5));
  EXPECT_EQ(window->pos(), start + QPoint(20, 25));
  test::DragBy(window, QPoint(5, 5));
  EXPECT_EQ(window->pos(), start + QPoint(25, 30));
  test::DragBy(home.widget("超级按钮_粘贴"), QPoint(40, 40));
  test::DragBy(home.widget("编辑框_地址"), QPoint(40, 40));
  EXPECT_EQ(window->pos(), start + QPoint(25, 30));
}

}  // namespace
}  // namespace shiliu
