/*
 * Tests how a shown video record becomes download jobs and how their outcomes are reported.
 * ShownMediaJobs turns a MediaSelection into MediaJob items, each pairing a DownloadJob with its
 * MediaKind. MediaDownloadReport gathers outcomes through add and renders them with Lines. The
 * last test runs real jobs against a local test server in a temporary folder, to check that a
 * second run reuses files saved by the first.
 */
#include "video/media_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/paths.h"
#include "support/folder_listing.h"
#include "support/run_jobs.h"
#include "support/sample_media.h"
#include "support/temp_dir.h"
#include "support/test_server.h"
#include "video/picture_jobs.h"

namespace shiliu {
namespace {

// These are the lines Lines is expected to render. Only the music lines lack the trailing CRLF the
// others carry.
constexpr char kVideoOk[] = "【 视 频 】：下载成功！\r\n";
constexpr char kCoverOk[] = "【 封 面 】：下载成功！\r\n";
constexpr char kMusicOk[] = "【 音 乐 】：下载成功！";
constexpr char kVideoFailed[] = "【 视 频 】：下载失败！请复制地址人工下载！\r\n";
constexpr char kMusicFailed[] = "【 音 乐 】：下载失败！请复制地址人工下载！";

// The expected kinds are listed in the order the jobs should come back.
struct SelectionCase {
  const char* what;
  MediaSelection selection;
  bool musicKnown;
  std::vector<std::string> kinds;
};

TEST(ShownMediaJobs, TakeWhatTheSelectionAsksForWithOneStampedBase) {
  // The fourth selection value asks for one kind by button: 2 gives a cover job and 3 a music job
  // even with their boxes clear. The music button yields a job without a music address, while the
  // music box alone does not.
  const SelectionCase cases[] = {
      {"nothing asked for", {}, true, {}},
      {"all boxes", {true, true, true, 0}, true, {"视频", "封面", "音乐"}},
      {"music box without a music address", {false, false, true, 0}, false, {}},
      {"cover button with its box clear", {false, false, false, 2}, true, {"封面"}},
      {"music button without a music address", {false, false, false, 3}, false, {"音乐"}},
      {"video box and music button", {true, false, false, 3}, true, {"视频", "音乐"}},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The record fields run title, cover, video, music, original link, orientation. The music
    // address is left empty when the case says it is unknown.
    const VideoRecord shown{"夏日/海边 ../日落!",
                            "http://h/c.jpg",
                            "http://h/v.mp4",
                            c.musicKnown ? "http://h/m.mp3" : "",
                            "",
                            kPortrait};
    // The folder is passed with its trailing slash, and every path is expected to begin with it
    // unchanged.
    const auto items = ShownMediaJobs(shown, c.selection, "/root/");
    // Jobs come back as video, cover, then music, skipping kinds not asked for.
    ASSERT_EQ(items.size(), c.kinds.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const DownloadJob& job = items[i].job;
      EXPECT_EQ(job.kind, c.kinds[i]);
      EXPECT_EQ(items[i].kind->name, c.kinds[i]);
      // One base for all files of a run, made only of the title's kept characters.
      EXPECT_TRUE(std::regex_match(job.path, std::regex("/root/夏日海边日落_[0-9]{13}\\" +
                                                        std::string(items[i].kind->extension))))
          << job.path;
      // Cutting the last four characters drops a dot and three-letter extension, so each job must
      // share the first job's base, which ends in an underscore and a 13-digit stamp.
      EXPECT_EQ(job.path.substr(0, job.path.size() - 4),
                items[0].job.path.substr(0, items[0].job.path.size() - 4));
      // A job has a work id exactly when it has an address, so a music job made without a music
      // address carries neither.
      EXPECT_EQ(job.workId.empty(), job.url.empty());
    }
  }
}

// Failures are listed before successes, each group in the order added. In the second report the
// music failure, having no break, runs straight into the video success line.
TEST(MediaDownloadReport, FailuresComeFirstAndOnlyTheMusicLineHasNoBreak) {
  MediaDownloadReport report;
  report.add(kVideoMedia, false);
  report.add(kCoverMedia, true);
  report.add(kMusicMedia, true);
  EXPECT_EQ(report.Lines(), std::string(kVideoFailed) + kCoverOk + kMusicOk);
  MediaDownloadReport other;
  other.add(kVideoMedia, true);
  other.add(kMusicMedia, false);
  EXPECT_EQ(other.Lines(), std::string(kMusicFailed) + kVideoOk);
}

// The pictures of an image post report in one line where the video line would stand:
// among the successes when all were saved, among the failures otherwise.
TEST(MediaDownloadReport, PicturesGiveOneLineInPlaceOfTheVideoLine) {
  // With pictures {true, false} the single line counts 1 failed of 2. With one saved picture and a
  // failed cover, the cover failure comes first.
  const struct {
    std::vector<bool> pictures;
    bool cover;
    std::string lines;
  } cases[] = {
      {{true, true, true}, true, "【 图 集 】：3 张图片下载成功！\r\n" + std::string(kCoverOk)},
      {{true, false},
       true,
       "【 图 集 】：1 张图片下载失败（共 2 张）！请稍后重试！\r\n" + std::string(kCoverOk)},
      {{true},
       false,
       "【 封 面 】：下载失败！请复制地址人工下载！\r\n【 图 集 】：1 张图片下载成功！\r\n"},
  };
  for (const auto& c : cases) {
    MediaDownloadReport report;
    for (bool saved : c.pictures) report.add(kPictureMedia, saved);
    report.add(kCoverMedia, c.cover);
    EXPECT_EQ(report.Lines(), c.lines);
  }
}

// A failed file leaves nothing; a later run of the same media finds the saved files
// through the folder's record instead of fetching them under its new stamped name.
TEST(ShownMediaJobs, ASecondRunFindsTheFilesOfTheFirst) {
  // The video address points at /missing.mp4, which is expected to fail, while the cover at /c.jpg
  // completes.
  test::TestServer media;
  test::ServeSampleMedia(media.server());
  media.start();
  test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  const VideoRecord shown{
      "标题", media.url("/c.jpg"), media.url("/missing.mp4"), media.url("/m.mp3"), "", kPortrait};
  // Only the video job (index 0) and the cover job (index 1) run. Music stays unrun even though
  // all three boxes are set.
  const auto first = test::RunJobs({ShownMediaJobs(shown, {true, true, true, 0}, folder)[0].job,
                                    ShownMediaJobs(shown, {true, true, true, 0}, folder)[1].job});
  EXPECT_EQ(first[0].end, DownloadEnd::Failed);
  EXPECT_EQ(first[1].end, DownloadEnd::Completed);
  // The failed video leaves no file, so the folder holds only the cover.
  ASSERT_EQ(test::SavedFileNames(folder).size(), 1u);

  std::vector<DownloadJob> again;
  // The second run asks for cover and music only, so its jobs are cover then music.
  for (const MediaJob& item : ShownMediaJobs(shown, {false, true, true, 0}, folder))
    again.push_back(item.job);
  const auto second = test::RunJobs(again);
  // The cover is found at the first run's path instead of being fetched under the new stamp. The
  // music is fetched, which brings the folder to two files.
  EXPECT_EQ(second[0].end, DownloadEnd::AlreadyPresent);
  EXPECT_EQ(second[0].path, first[1].path);
  EXPECT_EQ(second[1].end, DownloadEnd::Completed);
  EXPECT_EQ(test::SavedFileNames(folder).size(), 2u);
}

}  // namespace
}  // namespace shiliu
