#include "blogger/works_download.h"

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

namespace fs = std::filesystem;

class WorksDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRunDirectoryForTesting(m_run.path().string());
    test::ServeSampleMedia(m_media.server());
    m_media.start();
  }
  void TearDown() override { SetRunDirectoryForTesting(""); }

  WorksRow Work(const std::string& title) const {
    WorksRow work;
    work.title = title;
    work.videoUrl = m_media.url("/v.mp4");
    work.coverUrl = m_media.url("/c.jpg");
    work.musicUrl = m_media.url("/m.mp3");
    return work;
  }

  test::TempDir m_run;
  test::TestServer m_media;
};

TEST_F(WorksDownloadTest, FolderIsNamedAfterTheCleanedAuthorBelowTheDownloadRoot) {
  const struct {
    std::string author;
    std::string folder;
  } cases[] = {
      {"小石榴 ✨", "/已解析视频/小石榴/"},
      {"../../etc", "/已解析视频/etc/"},
      {"/", "/已解析视频/"},
      {"名字", "/已解析视频/名字/"},
  };
  for (const auto& c : cases) {
    const std::string folder = PrepareBloggerFolder(c.author);
    EXPECT_EQ(folder, m_run.path().string() + c.folder) << c.author;
    EXPECT_TRUE(fs::is_directory(folder)) << c.author;
  }
  EXPECT_FALSE(fs::exists(m_run.path() / "etc"));
}

TEST_F(WorksDownloadTest, SavesTheChosenMediaInOrderWithOneStampedName) {
  const std::string folder = PrepareBloggerFolder("博主");
  std::vector<std::string> lines;
  SaveWorkMedia(folder, Work("标题/../一"), {true, true, true},
                [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(lines, (std::vector<std::string>{"【 视 频 】：下载成功！", "【 封 面 】：下载成功！",
                                             "【 音 乐 】：下载成功！"}));
  const auto files = test::EntryNames(folder);
  ASSERT_EQ(files.size(), 3u);
  std::smatch stamp;
  ASSERT_TRUE(std::regex_match(files[0], stamp, std::regex(R"(标题一_(\d{13})\.jpg)"))) << files[0];
  EXPECT_EQ(files[1], "标题一_" + stamp[1].str() + ".mp3");
  EXPECT_EQ(files[2], "标题一_" + stamp[1].str() + ".mp4");
}

TEST_F(WorksDownloadTest, OnlyChosenKindsWithAnAddressAreSaved) {
  const std::string folder = PrepareBloggerFolder("博主");
  WorksRow work = Work("作品");
  work.videoUrl.clear();
  std::vector<std::string> lines;
  SaveWorkMedia(folder, work, {true, true, false},
                [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(lines, std::vector<std::string>{"【 封 面 】：下载成功！"});
  ASSERT_EQ(test::EntryNames(folder).size(), 1u);
  EXPECT_TRUE(test::EntryNames(folder)[0].ends_with(".jpg"));
}

TEST_F(WorksDownloadTest, FailedDownloadsSaySoAndLeaveNoEmptyFile) {
  const std::string folder = PrepareBloggerFolder("博主");
  WorksRow work = Work("作品");
  work.videoUrl = m_media.url("/gone.mp4");     // 404
  work.musicUrl = "https://127.0.0.1:1/m.mp3";  // nobody listens
  std::vector<std::string> lines;
  SaveWorkMedia(folder, work, {true, true, true},
                [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(lines, (std::vector<std::string>{"【 视 频 】：下载失败！请复制地址人工下载！",
                                             "【 封 面 】：下载成功！",
                                             "【 音 乐 】：下载失败！请复制地址人工下载！"}));
  ASSERT_EQ(test::EntryNames(folder).size(), 1u);
  EXPECT_TRUE(test::EntryNames(folder)[0].ends_with(".jpg"));
}

}  // namespace
}  // namespace shiliu
