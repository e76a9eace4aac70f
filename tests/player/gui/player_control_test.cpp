#include "player/player_control.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "player/media_backend.h"
#include "support/test_clip.h"
#include "support/test_server.h"

namespace shiliu {
namespace {

// Runs the event loop until done() holds or timeoutMs passes; returns done().
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return done();
}

// A 2-second H.264/AAC clip, made once, served over plain HTTP on 127.0.0.1.
class PlayerControlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PreferGStreamerBackend();
    s_clip = test::TestClipBytes(2);
    ASSERT_GT(s_clip.size(), 1000u) << "ffmpeg could not make the test clip";
    // httplib answers byte ranges of set_content bodies, as media servers do.
    s_server = std::make_unique<test::TestServer>();
    s_server->server().Get("/clip.mp4", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(s_clip, "video/mp4");
    });
    s_server->start();
  }

  static void TearDownTestSuite() { s_server.reset(); }

  static std::string url(const std::string& path) { return s_server->url(path); }

  // Plays the clip to the end and returns how long that took in milliseconds, from the
  // address being given to the status reading stopped; -1 if it never played or never
  // stopped.
  static qint64 playToEnd(PlayerControl& player) {
    QElapsedTimer timer;
    timer.start();
    player.setUrl(url("/clip.mp4"));
    if (!WaitFor([&] { return player.status() == "正在播放"; }, 15000)) return -1;
    if (!WaitFor([&] { return player.status() == PlayerControl::kStoppedText; }, 30000)) return -1;
    return timer.elapsed();
  }

  QWidget m_window;

  static inline std::string s_clip;
  static inline std::unique_ptr<test::TestServer> s_server;
};

TEST_F(PlayerControlTest, PlayCountOnePlaysOnceAndEndsStopped) {
  m_window.resize(400, 300);
  m_window.show();
  PlayerControl player;
  player.create(&m_window, QRect(20, 30, 220, 200));
  EXPECT_TRUE(player.isShown());
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);

  player.setPlayCount(1);
  const qint64 elapsed = playToEnd(player);
  ASSERT_GE(elapsed, 0) << "last status: " << player.status();
  EXPECT_GE(elapsed, 1800);
  // The window's timer hides a stopped player; the player itself stays where it is.
  EXPECT_TRUE(player.isShown());
}

TEST_F(PlayerControlTest, FramesReachThePictureAreaAndStopOrReplaceReturnAtOnce) {
  m_window.resize(400, 300);
  m_window.show();
  PlayerControl player;
  player.create(&m_window, QRect(0, 0, 160, 120));
  player.setPlayCount(3);
  player.setUrl(url("/clip.mp4"));
  auto* area = m_window.findChild<QVideoWidget*>();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(
      WaitFor([&] { return area->videoSink()->videoFrame().size() == QSize(160, 120); }, 15000))
      << "last status: " << player.status();

  // The engine winds a playing pipeline down on its own thread; the window does not wait.
  QElapsedTimer timer;
  timer.start();
  player.stop();
  player.setUrl(url("/clip.mp4"));
  player.stop();
  EXPECT_LT(timer.elapsed(), 50);
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);
  player.setUrl(url("/clip.mp4"));
  EXPECT_EQ(player.status(), "正在连接");
  EXPECT_TRUE(WaitFor([&] { return player.status() == "正在播放"; }, 15000));
}

TEST_F(PlayerControlTest, PlayCountThreePlaysThreeTimesInARow) {
  m_window.show();
  PlayerControl player;
  player.create(&m_window, QRect(0, 0, 160, 120));
  player.setPlayCount(3);
  // The count holds for whatever is played next, also after the address was replaced.
  player.setUrl(url("/missing.mp4"));
  const qint64 elapsed = playToEnd(player);
  ASSERT_GE(elapsed, 0) << "last status: " << player.status();
  // Three plays of a 2-second clip cannot end before 6 s; allow for the first frame.
  EXPECT_GE(elapsed, 5500);
}

TEST_F(PlayerControlTest, AddressGivenWhileHiddenPlaysUnseen) {
  m_window.show();
  PlayerControl player;
  player.create(&m_window, QRect(0, 0, 160, 120));
  player.hide();
  player.setPlayCount(1);
  const qint64 elapsed = playToEnd(player);
  ASSERT_GE(elapsed, 0) << "last status: " << player.status();
  EXPECT_GE(elapsed, 1800);
  EXPECT_FALSE(player.isShown());
}

TEST_F(PlayerControlTest, UnplayableAddressIsReportedUntilStopped) {
  PlayerControl player;
  player.create(&m_window, QRect(0, 0, 160, 120));
  player.setUrl(url("/missing.mp4"));
  EXPECT_NE(player.status(), PlayerControl::kStoppedText);
  ASSERT_TRUE(WaitFor([&] { return player.status() == "无法播放"; }, 15000))
      << "last status: " << player.status();
  // A failure must not read as "stopped": the windows would take the player away as if
  // it had played to the end.
  QThread::msleep(200);
  QCoreApplication::processEvents();
  EXPECT_EQ(player.status(), "无法播放");
  player.stop();
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);
}

TEST_F(PlayerControlTest, StopEndsPlaybackAtOnceAndEmptyAddressStaysStopped) {
  PlayerControl player;
  player.create(&m_window, QRect(0, 0, 160, 120));
  player.setPlayCount(3);
  player.setUrl(url("/clip.mp4"));
  ASSERT_TRUE(WaitFor([&] { return player.status() == "正在播放"; }, 15000));
  player.stop();
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);

  player.setUrl("");
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);
  player.show();
  EXPECT_TRUE(player.isShown());
}

TEST_F(PlayerControlTest, PlayCountBelowOnePlaysOnce) {
  PlayerControl player;
  const struct {
    int given;
    int inEffect;
  } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-1, 1}, {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(player.setPlayCount(c.given), c.inEffect) << c.given;
}

TEST_F(PlayerControlTest, WorksBeforeCreateAndAfterItsWindowIsGone) {
  PlayerControl player;
  // Before create: a window may set the play count or hide the player before its first
  // activation made the picture area.
  player.hide();
  EXPECT_FALSE(player.isShown());
  EXPECT_EQ(player.setPlayCount(2), 2);
  player.stop();
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);

  {
    QWidget window;
    player.create(&window, QRect(0, 0, 160, 120));
    EXPECT_TRUE(player.isShown());
  }
  // The picture area went with its window; the player goes on without one.
  EXPECT_FALSE(player.isShown());
  player.show();
  player.setUrl(url("/clip.mp4"));
  ASSERT_TRUE(WaitFor([&] { return player.status() == "正在播放"; }, 15000))
      << "last status: " << player.status();
  player.stop();
}

}  // namespace
}  // namespace shiliu
