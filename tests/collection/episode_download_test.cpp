/*
 * Tests how EpisodeJobs turns one EpisodeRow into ordered download jobs for each download type.
 * Each job carries a kind, a target path, a url and a row index. It also tests how an image post
 * swaps its video for numbered pictures, how EpisodeStatus names each DownloadEnd, and what
 * running the jobs writes into a temporary folder. The fixture builds rows whose addresses point
 * at the fake site's /media/<number> files, so real transfers can run, and it lists what ends up
 * on disk.
 */
#include "collection/episode_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/bytes_on_disk.h"
#include "support/fake_collection_site.h"
#include "support/run_jobs.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"

namespace shiliu {
namespace {

namespace fs = std::filesystem;

class EpisodeDownloadTest : public testing::Test {
 protected:
  // Runs once before any test of the suite, so whatever test::UseTestCa sets up is in place before
  // the fixture's site is contacted.
  static void SetUpTestSuite() { test::UseTestCa(); }

  // The cover, video and music addresses share the base origin + "/media/" + number, so number "3"
  // gives ".../media/3.mp4" as the video; the last field "0" is what the reader test reads for an
  // entry that is not wider than tall.
  EpisodeRow episode(const std::string& number, const std::string& title) const {
    const std::string media = m_site.origin() + "/media/" + number;
    return {number, title, media + ".jpg", media + ".mp4", media + ".mp3", "0"};
  }
  // The trailing slash is needed because EpisodeJobs appends the file name directly, as "/d/" +
  // "3_第三集.mp4" in the first test shows.
  std::string folder() const { return m_dir.path().string() + "/"; }
  // Walks the folder recursively and records paths relative to it, so a file in a subfolder would
  // appear as "sub/name"; the set sorts the names, so comparisons ignore the order in which the
  // jobs ran.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.path()))
      names.insert(fs::relative(entry.path(), m_dir.path()).string());
    return names;
  }

  test::FakeCollectionSite m_site;
  test::TempDir m_dir;
};

// Jobs come in a fixed order (video, cover, music), each path is folder +
// "<number>_<title>.<ext>", and the row index (7 here) is passed through unchanged.
TEST_F(EpisodeDownloadTest, EachTypeMakesItsJobsInOrderUnderNumberAndTitle) {
  const EpisodeRow row = episode("3", "第三集");
  const struct {
    EpisodeDownloadType type;
    std::vector<std::pair<std::string, std::string>> kindAndName;
  } cases[] = {
      {EpisodeDownloadType::kVideo, {{"视频", "3_第三集.mp4"}}},
      {EpisodeDownloadType::kCover, {{"封面", "3_第三集.jpg"}}},
      {EpisodeDownloadType::kMusic, {{"音乐", "3_第三集.mp3"}}},
      {EpisodeDownloadType::kAll,
       {{"视频", "3_第三集.mp4"}, {"封面", "3_第三集.jpg"}, {"音乐", "3_第三集.mp3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto jobs = EpisodeJobs(row, c.type, "/d/", 7);
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of either vector.
    ASSERT_EQ(jobs.size(), c.kindAndName.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_EQ(jobs[i].kind, c.kindAndName[i].first);
      EXPECT_EQ(jobs[i].path, "/d/" + c.kindAndName[i].second);
      EXPECT_EQ(jobs[i].row, 7);
    }
  }
  // The urls are checked once with kAll, since that one list holds all three kinds in the same
  // order as above.
  const auto all = EpisodeJobs(row, EpisodeDownloadType::kAll, "/d/", 0);
  EXPECT_EQ(all[0].url, row.videoUrl);
  EXPECT_EQ(all[1].url, row.coverUrl);
  EXPECT_EQ(all[2].url, row.musicUrl);
}

// With no video address and two image addresses, kVideo yields one job per picture, numbered from
// 1; kAll puts the pictures before the cover and the music.
TEST_F(EpisodeDownloadTest, ImagePostSavesItsPicturesInPlaceOfTheVideo) {
  EpisodeRow post = episode("4", "图文");
  post.videoUrl.clear();
  post.imageUrls = {"https://p/1", "https://p/2"};
  const struct {
    EpisodeDownloadType type;
    std::vector<std::pair<std::string, std::string>> kindAndName;
  } cases[] = {
      {EpisodeDownloadType::kVideo, {{"图片1", "4_图文_1.jpg"}, {"图片2", "4_图文_2.jpg"}}},
      {EpisodeDownloadType::kMusic, {{"音乐", "4_图文.mp3"}}},
      {EpisodeDownloadType::kAll,
       {{"图片1", "4_图文_1.jpg"},
        {"图片2", "4_图文_2.jpg"},
        {"封面", "4_图文.jpg"},
        {"音乐", "4_图文.mp3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto jobs = EpisodeJobs(post, c.type, "/d/", 2);
    ASSERT_EQ(jobs.size(), c.kindAndName.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_EQ(jobs[i].kind, c.kindAndName[i].first);
      EXPECT_EQ(jobs[i].path, "/d/" + c.kindAndName[i].second);
      EXPECT_EQ(jobs[i].row, 2);
      // Only the pictures learn their extension from the served type.
      EXPECT_EQ(jobs[i].extensionFromType, jobs[i].kind.rfind("图片", 0) == 0);
    }
  }
  const auto pictures = EpisodeJobs(post, EpisodeDownloadType::kVideo, "/d/", 0);
  EXPECT_EQ(pictures[0].url, "https://p/1");
  EXPECT_EQ(pictures[1].url, "https://p/2");
}

TEST_F(EpisodeDownloadTest, StatusFollowsHowTheLastItemEnded) {
  EXPECT_STREQ(EpisodeStatus(DownloadEnd::Completed), "已下载");
  EXPECT_STREQ(EpisodeStatus(DownloadEnd::AlreadyPresent), "已存在");
  EXPECT_STREQ(EpisodeStatus(DownloadEnd::Failed), "失败");
  EXPECT_STREQ(EpisodeStatus(DownloadEnd::Cancelled), "已停止");
}

// An item the server does not give is a failure and leaves no empty file behind; a
// repeated download finds the complete files and fetches nothing.
TEST_F(EpisodeDownloadTest, JobsSaveTheFilesAndARepeatFindsThem) {
  // The fake site serves episodes 1 and 2 but not 2.mp3, so only the third job, the music, can
  // fail.
  m_site.setEpisodes(2);
  m_site.removeMedia("2.mp3");
  const auto jobs = EpisodeJobs(episode("2", "第二集"), EpisodeDownloadType::kAll, folder(), 0);
  // Results are read by index in job order: 0 is the video, 1 the cover, 2 the music.
  const auto results = test::RunJobs(jobs);
  EXPECT_EQ(results[0].end, DownloadEnd::Completed);
  EXPECT_EQ(results[1].end, DownloadEnd::Completed);
  EXPECT_EQ(results[2].end, DownloadEnd::Failed);
  EXPECT_EQ(files(), (std::set<std::string>{"2_第二集.mp4", "2_第二集.jpg"}));
  EXPECT_EQ(test::ReadBytes(m_dir.file("2_第二集.mp4")), "video of episode 2");

  // Running the same jobs again finds the two complete files, while the missing music fails again
  // instead of counting as present.
  const auto again = test::RunJobs(jobs);
  EXPECT_EQ(again[0].end, DownloadEnd::AlreadyPresent);
  EXPECT_EQ(again[1].end, DownloadEnd::AlreadyPresent);
  EXPECT_EQ(again[2].end, DownloadEnd::Failed);

  // "https:" is what the reader yields for an entry with no address at all, so such a row must
  // fail and create no file.
  EpisodeRow noAddress = episode("1", "第一集");
  noAddress.videoUrl = "https:";
  const auto empty =
      test::RunJobs(EpisodeJobs(noAddress, EpisodeDownloadType::kVideo, folder(), 0));
  EXPECT_EQ(empty[0].end, DownloadEnd::Failed);
  EXPECT_FALSE(fs::exists(m_dir.file("1_第一集.mp4")));
}

// Numbers keep their digits and titles their letters and Chinese characters, so no cell
// can lead the file out of the folder.
TEST_F(EpisodeDownloadTest, NamesStayInTheFolder) {
  // The number "../../5" keeps only its digits, giving "5", and the title keeps only "第五集", giving
  // "/d/5_第五集.mp4".
  EpisodeRow hostile = episode("5", "../../../第五集/..");
  hostile.number = "../../5";
  EXPECT_EQ(EpisodeJobs(hostile, EpisodeDownloadType::kVideo, "/d/", 0)[0].path, "/d/5_第五集.mp4");
  // A title of only an emoji and punctuation cleans to nothing, leaving "5_.mp4".
  EpisodeRow untitled = episode("5", "🎬！");
  EXPECT_EQ(EpisodeJobs(untitled, EpisodeDownloadType::kVideo, "/d/", 0)[0].path, "/d/5_.mp4");
}

}  // namespace
}  // namespace shiliu
