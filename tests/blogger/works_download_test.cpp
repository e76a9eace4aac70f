/*
 * Tests the saving of a work's media. PrepareBloggerFolder makes a cleaned per-author folder below
 * the download root. WorkMediaJobs turns a row and the chosen kinds (video, cover, music, in that
 * order) into download jobs with one shared stamped name. WorkSavedWhole tells whether all of a
 * work's files exist complete. SetUp points the run directory at a temporary folder and starts a
 * local server of sample media that every work's addresses use.
 */
#include "blogger/works_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/paths.h"
#include "support/folder_listing.h"
#include "support/run_jobs.h"
#include "support/sample_media.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

namespace shiliu {
namespace {

namespace fs = std::filesystem;

class WorksDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The download root then lies under the temporary folder, which is why the expected folders
    // start with its path.
    SetRunDirectoryForTesting(m_run.path().string());
    test::ServeSampleMedia(m_media.server());
    m_media.start();
  }
  // The override is reset, so that later tests do not write below a folder that has already been
  // deleted.
  void TearDown() override { SetRunDirectoryForTesting(""); }

  // Builds a row whose three addresses all point at the sample files of the local server.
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

TEST_F(WorksDownloadTest, JobsForTheChosenMediaInOrderWithOneStampedName) {
  const std::string folder = PrepareBloggerFolder("博主");
  // The title "标题/../一" is cleaned to "标题一". Every kind is chosen, and the row index 4 is carried
  // into each job.
  const auto items = WorkMediaJobs(folder, Work("标题/../一"), {true, true, true}, 4);
  ASSERT_EQ(items.size(), 3u);
  std::smatch stamp;
  ASSERT_TRUE(
      std::regex_match(items[0].job.path, stamp, std::regex(folder + R"(标题一_(\d{13})\.mp4)")))
      << items[0].job.path;
  EXPECT_EQ(items[1].job.path, folder + "标题一_" + stamp[1].str() + ".jpg");
  EXPECT_EQ(items[2].job.path, folder + "标题一_" + stamp[1].str() + ".mp3");
  for (const MediaJob& item : items) {
    EXPECT_EQ(item.job.row, 4);
    EXPECT_EQ(item.job.kind, item.kind->name);
    EXPECT_FALSE(item.job.workId.empty());
  }

  // Works of one batch get stamps of their own, also within the same millisecond.
  const auto next = WorkMediaJobs(folder, Work("标题/../一"), {true, false, false}, 5, 1);
  EXPECT_NE(next[0].job.path, items[0].job.path);
}

TEST_F(WorksDownloadTest, OnlyChosenKindsWithAnAddressAreTaken) {
  WorksRow work = Work("作品");
  work.videoUrl.clear();
  // The video kind is chosen but its address is empty, so only the cover job remains. Choosing the
  // video alone gives no jobs at all.
  const auto items = WorkMediaJobs("/f/", work, {true, true, false}, 0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, &kCoverMedia);
  EXPECT_TRUE(WorkMediaJobs("/f/", work, {true, false, false}, 0).empty());
}

TEST_F(WorksDownloadTest, FailedDownloadsLeaveNoEmptyFile) {
  const std::string folder = PrepareBloggerFolder("博主");
  WorksRow work = Work("作品");
  // A 404 and a closed port both fail, while the cover completes. Exactly one .jpg file may
  // remain, with no empty files beside it.
  work.videoUrl = m_media.url("/gone.mp4");     // 404
  work.musicUrl = "https://127.0.0.1:1/m.mp3";  // nobody listens
  std::vector<DownloadJob> jobs;
  for (const MediaJob& item : WorkMediaJobs(folder, work, {true, true, true}, 0))
    jobs.push_back(item.job);
  const auto results = test::RunJobs(jobs);
  EXPECT_EQ(results[0].end, DownloadEnd::Failed);
  EXPECT_EQ(results[1].end, DownloadEnd::Completed);
  EXPECT_EQ(results[2].end, DownloadEnd::Failed);
  ASSERT_EQ(test::SavedFileNames(folder).size(), 1u);
  EXPECT_TRUE(test::SavedFileNames(folder)[0].ends_with(".jpg"));
}

TEST_F(WorksDownloadTest, AWorkCountsAsSavedOnlyWhenAllItsFilesAreWhole) {
  const std::string folder = PrepareBloggerFolder("石榴_喜欢");
  const WorksRow work = Work("作品");
  EXPECT_FALSE(WorkSavedWhole(folder, work));
  const auto video = WorkMediaJobs(folder, work, {true, false, false}, 0);
  ASSERT_EQ(test::RunJobs({video[0].job})[0].end, DownloadEnd::Completed);
  EXPECT_TRUE(WorkSavedWhole(folder, work));
  // Saved under another stamped name by an earlier run: the record finds it.
  EXPECT_TRUE(WorkSavedWhole(folder, Work("作品")));

  // Only its partial file is left: not saved.
  const std::string path = test::SavedFileNames(folder)[0];
  // Renaming the file to .part simulates a download that never finished.
  fs::rename(folder + path, folder + path + ".part");
  EXPECT_FALSE(WorkSavedWhole(folder, work));

  // An image post needs each of its pictures.
  WorksRow post = Work("图文");
  post.imageUrls = {m_media.url("/c.jpg?n=1"), m_media.url("/c.jpg?n=2")};
  const auto pictures = WorkMediaJobs(folder, post, {true, false, false}, 0);
  ASSERT_EQ(pictures.size(), 2u);
  test::RunJobs({pictures[0].job});
  EXPECT_FALSE(WorkSavedWhole(folder, post));
  test::RunJobs({pictures[1].job});
  EXPECT_TRUE(WorkSavedWhole(folder, post));

  WorksRow nothing;
  // A row without any address is never counted as saved.
  EXPECT_FALSE(WorkSavedWhole(folder, nothing));
}

}  // namespace
}  // namespace shiliu
