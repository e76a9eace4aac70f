// Image posts in the video window: a note share link parsed into its pictures, saved as
// numbered files with their served types' extensions, byte for byte, whether or not its
// page also gives the music as play address; and a stored image post whose pictures a
// right click on its history row saves.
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

class VideoImagePostDownloadTest : public ImagePostWindowTest {
 protected:
  std::string shareAnswer() const override {
    return "<a href=\"https://www.iesdouyin.com/share/note/" + std::string(kNoteId) +
           "/?region=CN&mid=7273500920660691771&u_code=0&did=MS4wLjABAAAA"
           "&with_sec_did=1&titleType=title&from_ssr=1&app=aweme\">Found</a>.\n\n";
  }

  // The names of the downloaded files sharing one base (cleaned title, "_", stamp),
  // checked against the served bytes: the pictures numbered with their served types'
  // extensions, and `others` (extension -> bytes).
  void expectPictureFiles(const std::vector<std::pair<std::string, std::string>>& others) {
    const std::vector<std::string> files = downloadedFiles();
    ASSERT_EQ(files.size(), kPictures.size() + others.size());
    std::smatch match;
    ASSERT_TRUE(std::regex_match(
        files[0], match, std::regex("(九月的第一条祝福送给你九月你好图文_[0-9]{13})[._].*")))
        << files[0];
    const std::string base = match[1];
    for (size_t i = 0; i < kPictures.size(); ++i) {
      const std::string name = base + "_" + std::to_string(i + 1) + "." + kPictures[i].savedExt;
      EXPECT_EQ(fileBytes(name), m_pictureBytes[i]) << name;
    }
    for (const auto& [extension, bytes] : others) EXPECT_EQ(fileBytes(base + extension), bytes);
  }
};

// The note's page as real image posts come, its background music also as the play
// address (true), and without any play address (false): the same pictures, files and
// history record either way, and the music never saved as a video.
class NotePageDownloadTest : public VideoImagePostDownloadTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(NotePageDownloadTest, NoteLinkShowsSavesAndRemembersThePictures) {
  if (!GetParam()) {
    const std::string page = m_sites.fixturePage("douyin_note_page.html");
    const std::string withoutPlayAddress = std::regex_replace(
        page, std::regex("%22playAddr%22%3A%5B.*?%5D%2C%22playApi%22%3A%22.*?%22"),
        "%22playAddr%22%3A%5B%5D%2C%22playApi%22%3A%22%22",
        std::regex_constants::format_first_only);
    ASSERT_NE(withoutPlayAddress, page);
    m_sites.setVideoPage(withoutPlayAddress);
  }
  for (const char* key : {"视频", "封面", "音频"}) SettingsFile::WriteFlag(key, true);
  openWindow();
  const std::string link = m_sites.shareLink("iNoTe8x");
  parse("7.84 复制打开抖音，看看【阿木的旅行日记的图文作品】九月的第一条祝福 " + link +
        " abc:/ 06/12 Q@x.Sv ");

  expectNoteShownAndRemembered(link,
                               "【 图 集 】：3 张图片下载成功！\r\n【 封 面 】：下载成功！\r\n"
                               "【 音 乐 】：下载成功！");

  expectPictureFiles({{".jpg", FakeSites::PortraitCover()}, {".mp3", FakeSites::MusicBytes()}});
  for (const std::string& file : downloadedFiles()) EXPECT_FALSE(file.ends_with(".mp4")) << file;
}

INSTANTIATE_TEST_SUITE_P(PlayAddress, NotePageDownloadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "MusicAsPlayAddress" : "NoPlayAddress";
                         });

TEST_F(VideoImagePostDownloadTest, StoredImagePostIsRestoredPlayedAndDownloadedFromTheHistory) {
  restoreAndPlayNoteFromHistory();
  if (HasFailure()) return;
  const PictureShow& show = window().pictureShow();

  // A right click saves the pictures, not the music, whatever the video box said.
  RightClickRow(form(), kHistoryList, 1);
  settle();
  EXPECT_NE(form().text(kLandscapeDetail).find("【 图 集 】：3 张图片下载成功！"),
            std::string::npos);
  expectPictureFiles({});

  // A video row shown next is a video again: no pictures, its player shown.
  ClickRow(form(), kHistoryList, 0);
  EXPECT_EQ(form().text(kVideoLabel), "https://v/1");
  EXPECT_EQ(show.picture(), nullptr);
}

}  // namespace
}  // namespace shiliu::test
