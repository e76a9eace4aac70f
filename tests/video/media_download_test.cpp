#include "video/media_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/paths.h"
#include "support/folder_listing.h"
#include "support/sample_media.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

namespace shiliu {
namespace {

constexpr char kVideoOk[] = "【 视 频 】：下载成功！\r\n";
constexpr char kCoverOk[] = "【 封 面 】：下载成功！\r\n";
constexpr char kMusicOk[] = "【 音 乐 】：下载成功！";
constexpr char kVideoFailed[] = "【 视 频 】：下载失败！请复制地址人工下载！\r\n";
constexpr char kMusicFailed[] = "【 音 乐 】：下载失败！请复制地址人工下载！";

class MediaDownloadTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ServeSampleMedia(m_media.server());
    m_media.start();
    SetRunDirectoryForTesting(m_run.path().string());
  }
  void TearDown() override { SetRunDirectoryForTesting(""); }

  test::TestServer m_media;
  test::TempDir m_run;
};

struct SelectionCase {
  const char* what;
  MediaSelection selection;
  bool musicKnown;
  std::string lines;
  std::vector<std::string> extensions;
};

TEST_F(MediaDownloadTest, SavesWhatTheSelectionAsksForIntoTheDownloadRoot) {
  const SelectionCase cases[] = {
      {"nothing asked for", {}, true, "", {}},
      {"all boxes",
       {true, true, true, 0},
       true,
       std::string(kVideoOk) + kCoverOk + kMusicOk,
       {".jpg", ".mp3", ".mp4"}},
      {"music box without a music address", {false, false, true, 0}, false, "", {}},
      {"cover button with its box clear", {false, false, false, 2}, true, kCoverOk, {".jpg"}},
      {"music button without a music address", {false, false, false, 3}, false, kMusicFailed, {}},
      {"video box and music button",
       {true, false, false, 3},
       true,
       std::string(kVideoOk) + kMusicOk,
       {".mp3", ".mp4"}},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(DownloadRoot());
    VideoRecord shown{"夏日/海边 ../日落!",
                      m_media.url("/c.jpg"),
                      m_media.url("/v.mp4"),
                      c.musicKnown ? m_media.url("/m.mp3") : "",
                      "",
                      kPortrait};
    EXPECT_EQ(DownloadShownMedia(shown, c.selection).Lines(), c.lines);
    std::vector<std::string> files = test::EntryNames(DownloadRoot());
    ASSERT_EQ(files.size(), c.extensions.size());
    for (size_t i = 0; i < files.size(); ++i) {
      // One base for all files of a run, made only of the title's kept characters.
      EXPECT_TRUE(
          std::regex_match(files[i], std::regex("夏日海边日落_[0-9]{13}\\" + c.extensions[i])))
          << files[i];
      EXPECT_EQ(files[i].substr(0, files[i].size() - 4), files[0].substr(0, files[0].size() - 4));
    }
  }
}

TEST_F(MediaDownloadTest, FailuresComeFirstAndLeaveNoFile) {
  VideoRecord shown{"标题", m_media.url("/c.jpg"), m_media.url("/missing.mp4"), "", "", kPortrait};
  MediaDownloadReport report = DownloadShownMedia(shown, {true, true, false, 0});
  EXPECT_EQ(report.Lines(), std::string(kVideoFailed) + kCoverOk);
  std::vector<std::string> files = test::EntryNames(DownloadRoot());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].ends_with(".jpg"));
}

}  // namespace
}  // namespace shiliu
