// Image posts in the video window: a share link whose page is an image post, parsed into
// its pictures, shown one after another where a video would play and kept in the
// history; and a stored image post restored from the history list.
#include <gtest/gtest.h>

#include <regex>

#include "app/settings_file.h"
#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "video/gui/image_post_window_fixture.h"
#include "video/gui/picture_show.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/history_record.h"
#include "video/image_post.h"
#include "video/parse_history.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

class VideoImagePostTest : public ImagePostWindowTest {
 protected:
  std::string shareAnswer() const override { return FakeSites::VideoRedirect(kNoteId); }
};

TEST_F(VideoImagePostTest, ImagePostLinkShowsAndRemembersThePictures) {
  SettingsFile::WriteFlag("视频", false);
  for (const char* key : {"封面", "音频"}) SettingsFile::WriteFlag(key, true);
  openWindow();
  const std::string link = m_sites.shareLink("iNoTe8x");
  parse("7.84 复制打开抖音，看看【阿木的旅行日记的图文作品】九月的第一条祝福 " + link +
        " abc:/ 06/12 Q@x.Sv ");

  ASSERT_EQ(m_sites.douyinRequests().size(), 1u);
  expectNoteShownAndRemembered(link, "【 封 面 】：下载成功！\r\n【 音 乐 】：下载成功！");

  const std::vector<std::string> files = downloadedFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(
      std::regex_match(files[0], std::regex("九月的第一条祝福送给你九月你好图文_[0-9]{13}\\.jpg")))
      << files[0];
}

TEST_F(VideoImagePostTest, StoredImagePostIsRestoredAndShownFromTheHistory) {
  restoreAndPlayNoteFromHistory();
  if (HasFailure()) return;
  const PictureShow& show = window().pictureShow();

  // A video row shown next is a video again: no pictures, its player shown.
  ClickRow(form(), kHistoryList, 0);
  EXPECT_EQ(form().text(kVideoLabel), "https://v/1");
  EXPECT_EQ(show.picture(), nullptr);
}

}  // namespace
}  // namespace shiliu::test
