// The B站 route without a parsing service: links resolved on a fake Bilibili, the result
// shown and remembered like any other, the login cookie sent, and each kind of failure
// told in its own words.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings_file.h"
#include "support/fake_bilibili_site.h"
#include "support/gui/gui_actions.h"
#include "support/media_probe.h"
#include "support/sample_streams.h"
#include "support/temp_dir.h"
#include "ui/form.h"
#include "video/stream_pair_save.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

constexpr char kPage[] = "https://www.bilibili.com/video/BV1Tq4y1W7aB";

// A video window whose B站 route talks to a fake Bilibili: no service under "B站接口",
// the route checked, and the two Bilibili sites pointed at the fake.
class VideoBilibiliTest : public VideoWindowTest {
 protected:
  void SetUp() override {
    VideoWindowTest::SetUp();
    SettingsFile::Write(kVideoSection, "B站接口", "");
    SettingsFile::Write(kVideoSection, "默认接口", "3");
    pointAtFake();
    m_bili.addVideo({.bvid = "BV1Tq4y1W7aB",
                     .aid = 170001,
                     .title = "【4K】海边的日落 延时摄影",
                     .parts = {{.cid = 279786, .title = "日落"}}});
  }

  void pointAtFake() {
    SettingsFile::Write(kVideoSection, "B站站点", m_bili.origin());
    SettingsFile::Write(kVideoSection, "B站短链", m_bili.origin() + "/b23");
  }

  FakeBilibiliSite m_bili;
};

TEST_F(VideoBilibiliTest, FreshInstallParsesAShareTextOnTheBilibiliRoute) {
  // Nothing but the fake's sites in the settings: no service, no cookie.
  std::filesystem::remove(SettingsFile::Path());
  pointAtFake();
  m_bili.addShortLink("xK9fQ2", std::string(kPage) + "?share_source=copy_web");
  openWindow();
  EXPECT_TRUE(form().isChecked(kDouyinRouteRadio));
  ClickButton(form(), kServiceRouteRadio);
  parse("【【4K】海边的日落 延时摄影-哔哩哔哩】 https://b23.tv/xK9fQ2");

  EXPECT_TRUE(boxes().empty());
  const std::string media = m_bili.origin() + "/media/279786/";
  EXPECT_EQ(form().text(kTitleLabel), "【4K】海边的日落 延时摄影");
  EXPECT_EQ(form().text(kCoverLabel), m_bili.origin() + "/media/cover.jpg");
  EXPECT_EQ(form().text(kVideoLabel), media + "video.m4s");
  EXPECT_EQ(form().text(kMusicLabel), media + "audio.m4s");
  EXPECT_EQ(form().text(kLinkLabel), "https://b23.tv/xK9fQ2");
  EXPECT_EQ(window().state().orientation(), kLandscape);
  ASSERT_EQ(form().rowCount(kHistoryList), 1);
  EXPECT_EQ(form().cellText(kHistoryList, 0, 1), "【4K】海边的日落 延时摄影");
  EXPECT_EQ(form().cellText(kHistoryList, 0, 4), media + "audio.m4s");
  EXPECT_EQ(m_bili.apiCookies(), std::vector<std::string>(m_bili.apiCookies().size(), ""));
  EXPECT_EQ(m_bili.refusedMedia(), 0);  // the cover was fetched with the site's headers
  EXPECT_TRUE(m_sites.serviceRequests().empty());
}

TEST_F(VideoBilibiliTest, OrientationComesFromThePartsDimension) {
  m_bili.addVideo(
      {.bvid = "BV1Wp4y1t7Zz",
       .title = "竖屏",
       .parts = {{.cid = 11, .title = "横拍竖转", .width = 1920, .height = 1080, .rotate = 1},
                 {.cid = 12, .title = "横拍", .width = 1920, .height = 1080}}});
  openWindow();
  parse("https://www.bilibili.com/video/BV1Wp4y1t7Zz");
  EXPECT_EQ(window().state().orientation(), kPortrait);
  EXPECT_EQ(form().text(kVideoLabel), m_bili.origin() + "/media/11/video.m4s");
  parse("https://m.bilibili.com/video/BV1Wp4y1t7Zz?p=2");
  EXPECT_EQ(window().state().orientation(), kLandscape);
  EXPECT_EQ(form().text(kVideoLabel), m_bili.origin() + "/media/12/video.m4s");
}

TEST_F(VideoBilibiliTest, StoredLoginCookieGoesWithEveryInterfaceRequest) {
  // Without percent escapes: the test server decodes them in the headers it records.
  const std::string cookie = "SESSDATA=9f1c2b,1767225600,ab12c*71; bili_jct=5e6f";
  SettingsFile::SetBilibiliCookie(cookie);
  openWindow();
  parse(kPage);
  ASSERT_FALSE(m_bili.apiCookies().empty());
  for (const std::string& sent : m_bili.apiCookies()) EXPECT_EQ(sent, cookie);
  EXPECT_EQ(form().rowCount(kHistoryList), 1);
}

struct FailureCase {
  const char* what;
  std::string link;
  int viewCode;
  int riskCode;
  std::string message;
};

TEST_F(VideoBilibiliTest, EachFailureSaysWhichAndLeavesNothingBehind) {
  const FailureCase cases[] = {
      {"deleted or private", "https://www.bilibili.com/video/BV1gone00000", 0, 0,
       "视频不存在、已删除或未公开"},
      {"region-locked", "https://www.bilibili.com/video/BV1area00000", -10403, 0,
       "该视频有地区限制，当前地区无法观看"},
      {"paid (bangumi)", "https://www.bilibili.com/bangumi/play/ep733316", 0, 0,
       "番剧、课程和付费视频无法解析"},
      {"risk control", kPage, 0, -412,
       "请求被B站风控拦截（代码 -412），请稍后再试，或设置哔哩CK后重试"},
      {"network", kPage, 0, 0, "无法连接B站，请检查网络后重试"},
  };
  m_bili.addVideo({.bvid = "BV1area00000",
                   .title = "港澳台",
                   .parts = {{.cid = 5, .title = "港澳台"}},
                   .viewCode = -10403});
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_bili.setRiskControl(c.riskCode);
    // A closed port stands for a network that does not answer.
    if (std::string(c.what) == "network")
      SettingsFile::Write(kVideoSection, "B站站点", "https://127.0.0.1:1");
    openWindow();
    const size_t shown = boxes().size();
    parse(c.link);
    ASSERT_EQ(boxes().size(), shown + 1);
    EXPECT_EQ(boxes().back().text, c.message);
    EXPECT_EQ(boxes().back().title, "温暖提醒");
    EXPECT_TRUE(form().isEnabled(kParseButton));
    EXPECT_FALSE(form().isVisible(kLoadingPicture));
    EXPECT_EQ(form().text(kVideoLabel), "");
    EXPECT_EQ(form().rowCount(kHistoryList), 0);
    closeWindow();
  }
  EXPECT_TRUE(downloadedFiles().empty());
}

// "视频" is one MP4 holding picture and sound; "音乐" the sound as .m4a, "封面" the cover;
// the stream files are gone after the merge and every media request carried the
// site's headers.
TEST_F(VideoBilibiliTest, SavedVideoIsOneFileWithPictureAndSound) {
  for (const char* key : {"视频", "封面", "音频"}) SettingsFile::WriteFlag(key, true);
  SettingsFile::WriteFlag("自动播放", false);
  openWindow();
  parse(kPage);

  const std::vector<std::string> files = downloadedFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_TRUE(files[0].ends_with(".jpg"));
  EXPECT_TRUE(files[1].ends_with(".m4a"));
  EXPECT_TRUE(files[2].ends_with(".mp4"));
  const MediaFacts merged = ProbeMedia(downloadFolder() + files[2]);
  EXPECT_TRUE(merged.opened);
  EXPECT_EQ(merged.videoStreams, 1);
  EXPECT_EQ(merged.audioStreams, 1);
  EXPECT_NEAR(merged.seconds, kSampleSeconds, 0.2);
  const MediaFacts music = ProbeMedia(downloadFolder() + files[1]);
  EXPECT_EQ(music.videoStreams, 0);
  EXPECT_EQ(music.audioStreams, 1);
  EXPECT_EQ(m_bili.refusedMedia(), 0);
  EXPECT_TRUE(
      form()
          .text(kPortraitDetail)
          .ends_with("【 视 频 】：下载成功！1080P 高清 · AVC\r\n【 封 面 】：下载成功！\r\n"
                     "【 音 乐 】：下载成功！"));
  EXPECT_FALSE(form().isVisible(kLoadingPicture));
}

// The quality and codec chosen in the window are kept in the settings and shown again in
// a new window; the next parse takes the stream they ask for (720P in AV1, the low sample
// stream: 1080P in AVC is offered too) and the saved video is exactly those streams
// merged, its line naming them.
TEST_F(VideoBilibiliTest, ChosenQualityAndCodecSaveThatStream) {
  SettingsFile::WriteFlag("视频", true);
  SettingsFile::WriteFlag("自动播放", false);
  openWindow();
  EXPECT_EQ(form().text(kQualityChooser), "最高");
  EXPECT_EQ(form().text(kCodecChooser), "AVC");
  ASSERT_TRUE(ChooseItem(form(), kQualityChooser, "720P"));
  ASSERT_TRUE(ChooseItem(form(), kCodecChooser, "AV1"));
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "B站清晰度"), "720P");
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "B站编码"), "AV1");
  closeWindow();

  openWindow();
  EXPECT_EQ(form().text(kQualityChooser), "720P");
  EXPECT_EQ(form().text(kCodecChooser), "AV1");
  parse(kPage);
  EXPECT_EQ(form().text(kVideoLabel), m_bili.origin() + "/media/279786/video-low.m4s");
  const std::vector<std::string> files = downloadedFiles();
  ASSERT_EQ(files.size(), 1u);
  const SampleStreams& served = BiliSampleStreams();
  const TempDir scratch;
  const std::string expected = scratch.file("expected.mp4");
  ASSERT_EQ(MergeStreamFiles(served.lowVideoPath, served.audioPath, expected), "");
  EXPECT_EQ(FileBytes(downloadFolder() + files[0]), FileBytes(expected));
  EXPECT_EQ(ProbeMedia(downloadFolder() + files[0]).videoHeight, kLowSampleHeight);
  EXPECT_TRUE(form().text(kPortraitDetail).ends_with("【 视 频 】：下载成功！720P 高清 · AV1\r\n"))
      << form().text(kPortraitDetail);
}

// Automatic playback cannot stream what needs the site's headers: the video is saved and
// the merged file played; a double click plays it again without a second download.
TEST_F(VideoBilibiliTest, PlaybackPlaysTheMergedFileOnceSaved) {
  openWindow();
  parse(kPage);
  const std::vector<std::string> files = downloadedFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::string played = window().landscapePlayer().url();
  EXPECT_TRUE(played.starts_with("file://")) << played;
  EXPECT_TRUE(played.ends_with(".mp4")) << played;
  EXPECT_TRUE(window().landscapePlayer().isShown());

  window().landscapePlayer().stop();
  ClickRow(form(), kHistoryList, 0);
  DoubleClickRow(form(), kHistoryList, 0);
  settle();
  EXPECT_EQ(window().landscapePlayer().url(), played);
  EXPECT_EQ(downloadedFiles().size(), 1u);
}

// A single-file answer (durl) is saved as it comes, without a merge.
TEST_F(VideoBilibiliTest, WholeFileAnswerIsSavedAsItIs) {
  m_bili.addVideo({.bvid = "BV1Old4y1x7A",
                   .title = "老视频",
                   .parts = {{.cid = 90, .title = "P1"}},
                   .wholeFile = true});
  SettingsFile::WriteFlag("视频", true);
  SettingsFile::WriteFlag("自动播放", false);
  openWindow();
  parse("https://www.bilibili.com/video/BV1Old4y1x7A");
  EXPECT_EQ(form().text(kVideoLabel), m_bili.origin() + "/media/90/whole.mp4");
  EXPECT_EQ(form().text(kMusicLabel), "");
  const std::vector<std::string> files = downloadedFiles();
  ASSERT_EQ(files.size(), 1u);
  const MediaFacts whole = ProbeMedia(downloadFolder() + files[0]);
  EXPECT_TRUE(whole.opened) << files[0];
  EXPECT_EQ(whole.videoStreams, 1);
  EXPECT_EQ(whole.audioStreams, 1);
}

}  // namespace
}  // namespace shiliu::test
