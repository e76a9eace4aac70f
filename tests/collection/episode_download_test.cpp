#include "collection/episode_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/bytes_on_disk.h"
#include "support/fake_collection_site.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"

namespace shiliu {
namespace {

namespace fs = std::filesystem;

class EpisodeDownloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { test::UseTestCa(); }

  EpisodeRow episode(const std::string& number, const std::string& title) const {
    const std::string media = m_site.origin() + "/media/" + number;
    return {number, title, media + ".jpg", media + ".mp4", media + ".mp3", "0"};
  }
  std::string folder() const { return m_dir.path().string() + "/"; }
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.path()))
      names.insert(fs::relative(entry.path(), m_dir.path()).string());
    return names;
  }

  test::FakeCollectionSite m_site;
  test::TempDir m_dir;
};

TEST_F(EpisodeDownloadTest, EachTypeSavesItsItemsUnderNumberAndTitle) {
  m_site.setEpisodes(3);
  const struct {
    EpisodeDownloadType type;
    std::set<std::string> files;
  } cases[] = {
      {EpisodeDownloadType::kVideo, {"3_第三集.mp4"}},
      {EpisodeDownloadType::kCover, {"3_第三集.jpg"}},
      {EpisodeDownloadType::kMusic, {"3_第三集.mp3"}},
      {EpisodeDownloadType::kAll, {"3_第三集.mp4", "3_第三集.jpg", "3_第三集.mp3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    fs::remove_all(m_dir.path());
    fs::create_directory(m_dir.path());
    const EpisodeDownloadResult result = DownloadEpisode(episode("3", "第三集"), c.type, folder());
    EXPECT_EQ(result.successes, static_cast<int>(c.files.size()));
    EXPECT_EQ(result.failures, 0);
    EXPECT_STREQ(DownloadStatus(result), kDownloadedStatus);
    EXPECT_EQ(files(), c.files);
  }
  EXPECT_EQ(test::ReadBytes(m_dir.file("3_第三集.mp4")), "video of episode 3");
}

// An item the server does not give is a failure and leaves no empty file behind; the
// row's status follows its last item.
TEST_F(EpisodeDownloadTest, MissingItemsCountAsFailures) {
  m_site.setEpisodes(2);
  m_site.removeMedia("2.mp3");
  const EpisodeDownloadResult musicMissing =
      DownloadEpisode(episode("2", "第二集"), EpisodeDownloadType::kAll, folder());
  EXPECT_EQ(musicMissing.successes, 2);
  EXPECT_EQ(musicMissing.failures, 1);
  EXPECT_STREQ(DownloadStatus(musicMissing), kFailedStatus);
  EXPECT_EQ(files(), (std::set<std::string>{"2_第二集.mp4", "2_第二集.jpg"}));

  EpisodeRow noAddress = episode("1", "第一集");
  noAddress.videoUrl = "https:";
  const EpisodeDownloadResult empty =
      DownloadEpisode(noAddress, EpisodeDownloadType::kVideo, folder());
  EXPECT_EQ(empty.failures, 1);
  EXPECT_FALSE(fs::exists(m_dir.file("1_第一集.mp4")));
}

// Numbers keep their digits and titles their letters and Chinese characters, so no cell
// can lead the file out of the folder; a repeated download goes to the same file.
TEST_F(EpisodeDownloadTest, NamesStayInTheFolderAndRepeatsReuseTheFile) {
  m_site.setEpisodes(5);
  EpisodeRow hostile = episode("5", "../../../第五集/..");
  hostile.number = "../../5";
  DownloadEpisode(hostile, EpisodeDownloadType::kVideo, folder());
  EpisodeRow untitled = episode("5", "🎬！");
  DownloadEpisode(untitled, EpisodeDownloadType::kVideo, folder());
  EXPECT_EQ(files(), (std::set<std::string>{"5_第五集.mp4", "5_.mp4"}));

  const EpisodeDownloadResult again =
      DownloadEpisode(hostile, EpisodeDownloadType::kVideo, folder());
  EXPECT_EQ(again.successes, 1);
  EXPECT_EQ(files().size(), 2u);
  EXPECT_EQ(test::ReadBytes(m_dir.file("5_第五集.mp4")), "video of episode 5");
}

}  // namespace
}  // namespace shiliu
