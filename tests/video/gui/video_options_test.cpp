// The option controls and the settings file, the Cookie button, the copy buttons, the
// "下" buttons and what a download run reports.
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

using VideoOptionsTest = VideoWindowTest;

TEST_F(VideoOptionsTest, ControlsStartFromTheSettingsAndWriteThemAtOnce) {
  SettingsFile::Write(kVideoSection, "音频", "真");
  SettingsFile::Write(kVideoSection, "自动播放", "假");
  SettingsFile::Write(kVideoSection, "重复播放", "7");
  SettingsFile::Write(kVideoSection, "默认接口", "3");
  openWindow();
  EXPECT_FALSE(form().isChecked(kVideoBox));
  EXPECT_FALSE(form().isChecked(kCoverBox));
  EXPECT_TRUE(form().isChecked(kMusicBox));
  EXPECT_FALSE(form().isChecked(kAutoplayBox));
  EXPECT_EQ(form().text(kPlayCountEdit), "7");
  EXPECT_TRUE(form().isChecked(kServiceRouteRadio));
  EXPECT_FALSE(form().isChecked(kDouyinRouteRadio));
  EXPECT_EQ(window().portraitPlayer().playCount(), 7);
  EXPECT_EQ(window().landscapePlayer().playCount(), 7);

  const std::pair<const char*, const char*> boxes[] = {
      {kVideoBox, "视频"}, {kCoverBox, "封面"}, {kMusicBox, "音频"}, {kAutoplayBox, "自动播放"}};
  for (const auto& [box, key] : boxes) {
    bool before = form().isChecked(box);
    ClickButton(form(), box);
    EXPECT_EQ(SettingsFile::Read(kVideoSection, key), before ? "假" : "真") << key;
  }
  ClickButton(form(), kDouyinRouteRadio);
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "默认接口"), "4");
  ClickButton(form(), kServiceRouteRadio);
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "默认接口"), "3");
  form().setText(kPlayCountEdit, "2x");
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "重复播放"), "2x");
}

TEST_F(VideoOptionsTest, MissingSettingsFileIsCreatedWithItsDefaults) {
  std::filesystem::remove(SettingsFile::Path());
  openWindow();
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "重复播放"), "3");
  EXPECT_TRUE(form().isChecked(kDouyinRouteRadio));
  EXPECT_TRUE(form().isChecked(kAutoplayBox));
  EXPECT_TRUE(std::filesystem::is_directory(downloadFolder()));
}

TEST_F(VideoOptionsTest, CookieButtonStoresTheCookieTheDouyinRequestsSend) {
  openWindow();
  ui::SetClipboardText("这不是 Cookie");
  ClickButton(form(), kCookieButton);
  const std::string cookie = "ttwid=abc; __ac_nonce=0123456789abcdef01234;__ac_signature=_Zy9x;";
  ui::SetClipboardText(cookie);
  ClickButton(form(), kCookieButton);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text,
            " 你的 剪辑板中 不是有效的 Cookie ! 只需两参数\r\n\r\n__ac_nonce=值;__ac_signature=值;"
            "\r\n\r\n 注：先复制 Cookie 后再点击 CK");
  EXPECT_EQ(boxes()[1].text, "设置 Cookie 成功");
  for (const auto& box : boxes()) {
    EXPECT_EQ(box.flags, 16);
    EXPECT_EQ(box.title, "温暖提醒");
  }
  EXPECT_EQ(SettingsFile::DouyinCookie(), cookie);

  parse(m_sites.shareLink("iRNBho6u"));
  ASSERT_EQ(m_sites.shareRequests().size(), 1u);
  EXPECT_EQ(m_sites.shareRequests()[0].headers.find("Cookie")->second, cookie);
}

// On the B站 route the button takes a Bilibili login cookie; the Douyin cookie stays, and
// no message repeats the credential.
TEST_F(VideoOptionsTest, CookieButtonOnTheBilibiliRouteStoresTheLoginCookie) {
  openWindow();
  const std::string douyinCookie = SettingsFile::DouyinCookie();
  ClickButton(form(), kServiceRouteRadio);
  const std::string guest = "buvid3=GUEST-0001; b_nut=1700000000";
  const std::string login =
      "buvid3=GUEST-0001; SESSDATA=a1b2c3%2C1735689600%2Cd4e5f*61; bili_jct=f00d";
  ui::SetClipboardText(guest);
  ClickButton(form(), kCookieButton);
  ui::SetClipboardText(login);
  ClickButton(form(), kCookieButton);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text,
            " 你的 剪辑板中 不是有效的 B站 Cookie ! 需登录后的参数\r\n\r\nSESSDATA=值;\r\n\r\n "
            "注：先复制 Cookie 后再点击 CK");
  EXPECT_EQ(boxes()[1].text, "设置 Cookie 成功");
  for (const auto& box : boxes()) {
    EXPECT_EQ(box.text.find("GUEST"), std::string::npos);
    EXPECT_EQ(box.text.find("a1b2c3"), std::string::npos);
  }
  EXPECT_EQ(SettingsFile::BilibiliCookie(), login);
  EXPECT_EQ(SettingsFile::DouyinCookie(), douyinCookie);
}

TEST_F(VideoOptionsTest, CopyButtonsPutTheirFieldOnTheClipboard) {
  openWindow();
  const std::pair<const char*, const char*> buttons[] = {{kCopyTitleButton, kTitleLabel},
                                                         {kCopyCoverButton, kCoverLabel},
                                                         {kCopyVideoButton, kVideoLabel},
                                                         {kCopyMusicButton, kMusicLabel}};
  for (const auto& [button, label] : buttons) {
    form().setText(label, std::string("内容 of ") + label);
    ClickButton(form(), button);
    EXPECT_EQ(ui::ClipboardText(), std::string("内容 of ") + label);
  }
}

TEST_F(VideoOptionsTest, DownloadButtonKeepsItsKindForLaterParses) {
  SettingsFile::Write(kVideoSection, "自动播放", "假");
  openWindow();
  parse(m_sites.shareLink("iRNBho6u"));
  EXPECT_TRUE(downloadedFiles().empty());
  // With autoplay off the picture areas are left as they were.
  EXPECT_TRUE(form().text(kLandscapeDetail).starts_with("欢迎使用"));

  ClickButton(form(), kDownloadCoverButton);
  settle();
  auto files = downloadedFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].ends_with(".jpg"));
  EXPECT_TRUE(form().text(kLandscapeDetail).ends_with("【 封 面 】：下载成功！\r\n"));

  // The next parse saves the cover again; the same work's cover is found in the download
  // record and not fetched a second time.
  parse(m_sites.shareLink("iRNBho6u"));
  EXPECT_EQ(downloadedFiles(), files);
  EXPECT_TRUE(form().text(kLandscapeDetail).ends_with("【 封 面 】：下载成功！\r\n"));
  EXPECT_FALSE(form().isChecked(kCoverBox));
}

TEST_F(VideoOptionsTest, FailedDownloadsSaySoAndLeaveNoFile) {
  SettingsFile::WriteFlag("视频", true);
  SettingsFile::WriteFlag("音频", true);
  // The page names a video and a music track that the media host does not have.
  std::string page = m_sites.fixturePage();
  for (const std::string from : {"%2Faweme%2Fv1%2Fplay%2F", "ies-music"}) {
    for (size_t at = page.find(from); at != std::string::npos; at = page.find(from)) {
      page.replace(at, from.size(), "gone");
    }
  }
  m_sites.setVideoPage(page);
  openWindow();
  parse(m_sites.shareLink("iRNBho6u"));
  EXPECT_TRUE(
      form()
          .text(kLandscapeDetail)
          .ends_with("【 视 频 】：下载失败！请复制地址人工下载！\r\n【 音 乐 】：下载失败！"
                     "请复制地址人工下载！"));
  EXPECT_TRUE(downloadedFiles().empty());
}

}  // namespace
}  // namespace shiliu::test
