// Danmaku and subtitles of a video resolved on the B站 route, saved beside its video when
// the "弹幕" and "字幕" boxes are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings_file.h"
#include "support/fake_bilibili_site.h"
#include "support/gui/gui_actions.h"
#include "support/media_probe.h"
#include "support/subtitle_probe.h"
#include "ui/form.h"
#include "video/gui/side_file_boxes.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

// A video window whose B站 route resolves on a fake Bilibili (no parsing service).
class VideoSideFilesTest : public VideoWindowTest {
 protected:
  void SetUp() override {
    VideoWindowTest::SetUp();
    SettingsFile::Write(kVideoSection, "B站接口", "");
    SettingsFile::Write(kVideoSection, "默认接口", "3");
    SettingsFile::Write(kVideoSection, "B站站点", m_bili.origin());
    SettingsFile::Write(kVideoSection, "B站短链", m_bili.origin() + "/b23");
  }

  FakeBilibiliSite m_bili;
};

// With "弹幕" and "字幕" checked, the saved video of the part the link names gets that
// part's danmaku (as ASS and as the served XML) and every subtitle a logged-in user sees
// beside it, all with the video's base name; the detail label says so.
TEST_F(VideoSideFilesTest, DanmakuAndSubtitlesAreSavedBesideTheVideo) {
  FakeBiliPart second{.cid = 279790, .title = "夜景"};
  second.danmakuXml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i><chatserver>chat.bilibili.com</chatserver>"
      "<chatid>279790</chatid><mission>0</mission><maxlimit>1000</maxlimit><state>0</state>"
      "<real_name>0</real_name><source>k-v</source>\n"
      "<d p=\"0.50000,1,25,16777215,1718003000,0,7a7b7c7d,35190245881292001,10\">好美</d>"
      "<d p=\"1.50000,4,25,65280,1718003001,0,7a7b7c7e,35190245881292002,10\">底部绿字</d></i>";
  second.subtitles = {{"zh-CN", "中文（中国）", {{0.0, 1.25, "太阳落山了"}}},
                      {"ai-zh", "中文（自动生成）", {{0.2, 1.4, "太阳落山了"}}}};
  m_bili.addVideo({.bvid = "BV1Dm4y1k7Sb",
                   .aid = 170002,
                   .title = "海边 两段",
                   .parts = {{.cid = 279789, .title = "日落"}, second}});
  for (const char* key : {"视频", "弹幕", "字幕"}) SettingsFile::WriteFlag(key, true);
  SettingsFile::WriteFlag("自动播放", false);
  SettingsFile::SetBilibiliCookie("SESSDATA=2c7d9e,1767225600,cd34e*71; bili_jct=9a0b");
  openWindow();
  EXPECT_TRUE(form().isChecked(kDanmakuBox));
  EXPECT_TRUE(form().isChecked(kSubtitleBox));
  parse("https://www.bilibili.com/video/BV1Dm4y1k7Sb?p=2");

  const std::vector<std::string> files = downloadedFiles();
  ASSERT_EQ(files.size(), 5u) << testing::PrintToString(files);
  const std::string base = files[2].substr(0, files[2].size() - 4);
  EXPECT_EQ(files, (std::vector<std::string>{base + ".ai-zh.srt", base + ".ass", base + ".mp4",
                                             base + ".xml", base + ".zh-CN.srt"}));
  EXPECT_EQ(ProbeMedia(downloadFolder() + base + ".mp4").videoStreams, 1);
  EXPECT_EQ(ProbeSubtitles(downloadFolder() + base + ".ass").events, 2);
  EXPECT_EQ(ProbeSubtitles(downloadFolder() + base + ".zh-CN.srt").events, 1);
  EXPECT_NE(
      form().text(kPortraitDetail).find("【 弹 幕 】：下载成功！\r\n【 字 幕 】：下载成功！\r\n"),
      std::string::npos)
      << form().text(kPortraitDetail);

  // As a guest the subtitles need a login, and one line says so; danmaku unchecked, none
  // is saved. The run's lines follow those of the first.
  SettingsFile::SetBilibiliCookie("");
  ClickButton(form(), kDanmakuBox);
  EXPECT_FALSE(SettingsFile::ReadFlag("弹幕"));
  const std::string before = form().text(kPortraitDetail);
  const int danmakuRequests = m_bili.danmakuRequests();
  parse("https://www.bilibili.com/video/BV1Dm4y1k7Sb?p=2");
  const std::string detail = form().text(kPortraitDetail);
  ASSERT_TRUE(detail.starts_with(before)) << detail;
  const std::string added = detail.substr(before.size());
  EXPECT_TRUE(added.starts_with("【 字 幕 】：需登录B站后才能下载字幕\r\n【 视 频 】：下载成功！"))
      << added;
  EXPECT_EQ(added.find("【 弹 幕 】"), std::string::npos) << added;
  EXPECT_EQ(m_bili.danmakuRequests(), danmakuRequests);
}

}  // namespace
}  // namespace shiliu::test
