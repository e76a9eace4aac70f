// The window keeps answering while a parse of a large page and a large download run: the
// user-interface thread's timer ticks keep arriving. A pause of half a second would be
// felt; the download alone lasts well over a second.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <regex>

#include "app/settings_file.h"
#include "player/player_control.h"
#include "support/test_clip.h"
#include "support/test_server.h"
#include "support/gui/gui_actions.h"
#include "support/media_server.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/worker.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

// Measures the longest pause between ticks of a 5 ms timer on the UI thread.
class TickWatch {
 public:
  TickWatch() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      m_longest = std::max(m_longest, m_sinceTick.restart());
      ++m_ticks;
    });
    m_sinceTick.start();
    m_timer.start();
  }
  qint64 longestPauseMs() const { return m_longest; }
  int ticks() const { return m_ticks; }

 private:
  QTimer m_timer;
  QElapsedTimer m_sinceTick;
  qint64 m_longest = 0;
  int m_ticks = 0;
};

// The fixture page grown to about 2 MB by related works in its JSON data, as real video
// pages carry them.
std::string TwoMegabytePage(const std::string& page) {
  const std::string start = "type=\"application/json\">%7B";
  std::string filler = "%22related%22%3A%5B";
  const std::string item =
      "%22%E5%9F%8E%E5%B8%82%E5%A4%9C%E6%99%AF%E5%BB%B6%E6%97%B6%E6%91%84%E5%BD%B1%EF%BC%8C"
      "%E7%81%AF%E7%81%AB%E7%92%80%E7%92%A8%EF%BC%81%23%E5%A4%9C%E6%99%AF%22%2C";
  while (filler.size() < 2'000'000) filler += item;
  filler += "%22end%22%5D%2C";
  std::string grown = page;
  grown.insert(grown.find(start) + start.size(), filler);
  return grown;
}

using VideoResponsivenessTest = VideoWindowTest;

TEST_F(VideoResponsivenessTest, ParseOfATwoMegabytePageKeepsTheWindowAnswering) {
  openWindow();
  std::string page = TwoMegabytePage(m_sites.fixturePage());
  ASSERT_GT(page.size(), 2'000'000u);
  m_sites.setVideoPage(page);
  TickWatch watch;
  QElapsedTimer total;
  total.start();
  parse(m_sites.shareLink("iRNBho6u"));
  EXPECT_EQ(form().rowCount(kHistoryList), 1);
  EXPECT_FALSE(form().text(kVideoLabel).empty());
  RecordProperty("parse_total_ms", static_cast<int>(total.elapsed()));
  RecordProperty("longest_ui_pause_ms", static_cast<int>(watch.longestPauseMs()));
  EXPECT_LT(watch.longestPauseMs(), 500);
}

TEST_F(VideoResponsivenessTest, LargeDownloadRunsWhileTheWindowAnswers) {
  constexpr size_t kSize = 200u * 1024 * 1024;
  m_sites.setLargeMedia("/aweme/v1/play/", kSize);
  SettingsFile::WriteFlag("视频", true);
  SettingsFile::WriteFlag("自动播放", false);
  openWindow();
  TickWatch watch;
  parse(m_sites.shareLink("iRNBho6u"));
  EXPECT_TRUE(form().text(kLandscapeDetail).ends_with("【 视 频 】：下载成功！\r\n"));
  auto files = downloadedFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(downloadFolder() + files[0]), kSize);
  RecordProperty("ticks", watch.ticks());
  RecordProperty("longest_ui_pause_ms", static_cast<int>(watch.longestPauseMs()));
  EXPECT_LT(watch.longestPauseMs(), 500);
}

TEST_F(VideoResponsivenessTest, PublishingOverAPlayingVideoKeepsTheWindowAnswering) {
  // The video of an earlier result still plays when the next result is published; the
  // publish stops it and plays the new one in its place.
  const std::string& clip = TestClipBytes(20);
  ASSERT_FALSE(clip.empty()) << "ffmpeg could not make the test clip";
  TestServer media;
  media.server().Get("/clip.mp4", [&clip](const httplib::Request&, httplib::Response& res) {
    res.set_content(clip, "video/mp4");
  });
  media.start();
  SettingsFile::WriteFlag("自动播放", true);
  openWindow();
  ASSERT_TRUE(WaitUntil([this] { return window().playersCreated(); }));
  PlayerControl& playing = window().portraitPlayer();
  playing.setUrl(media.url("/clip.mp4"));
  playing.show();
  ASSERT_TRUE(WaitUntil([&] { return playing.status() == "正在播放"; }, std::chrono::seconds(15)))
      << "last status: " << playing.status();

  // The first frames set up the picture area's drawing; the user watches a while first.
  WaitUntil([] { return false; }, std::chrono::seconds(1));
  TickWatch watch;
  parse(m_sites.shareLink("iRNBho6u"));
  EXPECT_EQ(form().rowCount(kHistoryList), 1);
  EXPECT_NE(playing.url(), media.url("/clip.mp4"));
  RecordProperty("longest_ui_pause_ms", static_cast<int>(watch.longestPauseMs()));
  EXPECT_LT(watch.longestPauseMs(), 250);
}

// While a file arrives, the detail label shows its live line, which becomes the success
// line when it ends.
TEST_F(VideoResponsivenessTest, DetailLabelShowsALiveLineThatBecomesTheResult) {
  const std::string video(600 * 1024, 'v');
  MediaServer media([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(video, request);
    answer.bytesPerSecond = 400 * 1024;
    return answer;
  });
  openWindow();
  const std::string before = form().text(kLandscapeDetail);
  form().setText(kVideoLabel, media.url("/v.mp4"));
  ClickButton(form(), kDownloadVideoButton);

  const std::regex live(R"([\s\S]*【视频】：下载中 [0-9]{1,3}%  [0-9.]+ (KB|MB)/s\r\n)");
  EXPECT_TRUE(WaitUntil([&] { return std::regex_match(form().text(kLandscapeDetail), live); }))
      << form().text(kLandscapeDetail);
  EXPECT_TRUE(form().isEnabled(kParseButton));
  settle();
  EXPECT_TRUE(WaitUntil([&] {
    return form().text(kLandscapeDetail) == before + "【 视 频 】：下载成功！\r\n";
  })) << form().text(kLandscapeDetail);
  ASSERT_EQ(downloadedFiles().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(downloadFolder() + downloadedFiles()[0]), video.size());
}

}  // namespace
}  // namespace shiliu::test
