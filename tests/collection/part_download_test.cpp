#include "collection/part_download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>

#include "download/download_engine.h"
#include "support/built_merge_module.h"
#include "support/fake_bilibili_site.h"
#include "support/folder_listing.h"
#include "support/media_probe.h"
#include "support/sample_streams.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"

namespace shiliu {
namespace {

const char kDanmaku[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i><chatserver>chat.bilibili.com</chatserver>"
    "<chatid>701</chatid><mission>0</mission><maxlimit>1000</maxlimit><state>0</state>"
    "<real_name>0</real_name><source>k-v</source>\n"
    "<d p=\"1.20000,1,25,16777215,1718002000,0,5d1a9b3c,35190245881291001,10\">开始了</d></i>";
const char kMemberCookie[] = "SESSDATA=5f1c9e2a%2C1767225600%2C3b7d1*a1; bili_jct=e4";

class PartDownloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::UseTestCa();
    test::UseBuiltMergeModule();
  }

  void SetUp() override {
    m_bili.addVideo(
        {.bvid = "BV1Px4y1m7Qs",
         .aid = 330001,
         .title = "Qt 入门教程",
         .parts = {{.cid = 701,
                    .title = "安装",
                    .danmakuXml = kDanmaku,
                    .subtitles = {{"en-US", "英语（美国）", {{1.0, 2.0, "Install Qt"}}}}}}});
    m_bili.setGuestsCappedAt480P(true);
  }

  std::string folder() const { return m_dir.path().string() + "/"; }

  // Fetches each job on the engine; with `stopVideo`, the video stream's job is stopped
  // as soon as part of it has arrived.
  JobFetch fetchOn(DownloadEngine& engine, bool stopVideo) const {
    return [&engine, stopVideo](DownloadJob job) {
      const bool stop = stopVideo && job.path.find(".video.m4s") != std::string::npos;
      const auto id = std::make_shared<std::atomic<DownloadJobId>>(0);
      return RunJobAndWait(
          engine, std::move(job),
          [&engine, stop, id](const DownloadJob&, const DownloadProgressEvent& progress) {
            if (stop && progress.bytes > 0) engine.cancel(*id);
          },
          [id](DownloadJobId queued) { *id = queued; });
    };
  }

  const EpisodeRow m_part{.number = "1",
                          .title = "安装",
                          .coverUrl = "",
                          .videoUrl = "https://www.bilibili.com/video/BV1Px4y1m7Qs?p=1",
                          .musicUrl = "",
                          .orientation = "1"};
  test::FakeBilibiliSite m_bili;
  test::TempDir m_dir;
};

// A part saved as a guest gets 480P; stopped midway and saved again after a login, it
// ends as one clean 1080P file: the 1080P stream never continues the 480P stream's
// partial file, and nothing of the 480P stream is left beside the merged file.
TEST_F(PartDownloadTest, ALoginBetweenTwoSavesEndsInOneCleanFileOfTheBetterStream) {
  DownloadEngine engine;
  m_bili.setMediaPace(16 * 1024);  // the 480P stream takes about two seconds
  const BiliClient guest(m_bili.sites());
  EXPECT_EQ(SavePart(guest, m_part, EpisodeDownloadType::kVideo, folder(), 0, fetchOn(engine, true),
                     &MergeStreamFiles),
            std::vector<DownloadEnd>{DownloadEnd::Cancelled});
  const std::vector<std::string> stopped = test::SavedFileNames(folder());
  EXPECT_TRUE(std::any_of(stopped.begin(), stopped.end(), [](const std::string& name) {
    return name.starts_with("1_安装.32-avc.video.m4s");
  })) << testing::PrintToString(stopped);

  m_bili.setMediaPace(0);
  const BiliClient member(m_bili.sites(), kMemberCookie);
  EXPECT_EQ(SavePart(member, m_part, EpisodeDownloadType::kVideo, folder(), 0,
                     fetchOn(engine, false), &MergeStreamFiles),
            std::vector<DownloadEnd>{DownloadEnd::Completed});
  EXPECT_EQ(test::SavedFileNames(folder()), std::vector<std::string>{"1_安装.mp4"});
  const test::MediaFacts merged = test::ProbeMedia(folder() + "1_安装.mp4");
  ASSERT_TRUE(merged.opened);
  EXPECT_EQ(merged.videoStreams, 1);
  EXPECT_EQ(merged.audioStreams, 1);
  EXPECT_EQ(merged.videoHeight, test::kSampleHeight);
  EXPECT_NEAR(merged.seconds, test::kSampleSeconds, 0.15);
}

// The client's preference chooses the part's stream (720P in AV1, the low sample stream,
// while 1080P in AVC is offered too): its bytes are the ones merged, and the save names
// it. A video found saved names none.
TEST_F(PartDownloadTest, ThePreferenceChoosesTheStreamSavedAndNamesIt) {
  DownloadEngine engine;
  const BiliClient member(m_bili.sites(), kMemberCookie,
                          {.quality = QualityCap::k720P, .codec = VideoCodec::kAv1});
  std::string mergedVideo;
  const StreamMerge merge = [&mergedVideo](const std::string& video, const std::string& audio,
                                           const std::string& out) {
    mergedVideo = test::FileBytes(video);
    return MergeStreamFiles(video, audio, out);
  };
  std::string stream;
  EXPECT_EQ(SavePart(member, m_part, EpisodeDownloadType::kVideo, folder(), 0,
                     fetchOn(engine, false), merge, nullptr, {}, &stream),
            std::vector<DownloadEnd>{DownloadEnd::Completed});
  EXPECT_EQ(stream, "720P 高清 · AV1");
  EXPECT_EQ(mergedVideo, test::FileBytes(test::BiliSampleStreams().lowVideoPath));
  EXPECT_EQ(test::ProbeMedia(folder() + "1_安装.mp4").videoHeight, test::kLowSampleHeight);

  stream.clear();
  EXPECT_EQ(SavePart(member, m_part, EpisodeDownloadType::kVideo, folder(), 0,
                     fetchOn(engine, false), merge, nullptr, {}, &stream),
            std::vector<DownloadEnd>{DownloadEnd::AlreadyPresent});
  EXPECT_EQ(stream, "");
}

// The side files come after the media items, each an item of the row. They need the part
// resolved even when its video is already saved whole; a guest's subtitles fail (a login
// would show them) while its danmaku is saved.
TEST_F(PartDownloadTest, SideFilesAreItemsOfTheRowSavedBesideTheVideo) {
  const SideFileChoice both{.danmaku = true, .subtitles = true};
  std::vector<std::string> kinds;
  for (const DownloadJob& item : PartItems(m_part, EpisodeDownloadType::kCover, folder(), 4, both))
    kinds.push_back(item.kind + " " + item.path.substr(folder().size()));
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"封面 1_安装.jpg", "弹幕 1_安装.ass", "字幕 1_安装.srt"}));

  DownloadEngine engine;
  const BiliClient member(m_bili.sites(), kMemberCookie);
  EXPECT_EQ(SavePart(member, m_part, EpisodeDownloadType::kVideo, folder(), 0,
                     fetchOn(engine, false), &MergeStreamFiles, nullptr, both),
            (std::vector<DownloadEnd>{DownloadEnd::Completed, DownloadEnd::Completed,
                                      DownloadEnd::Completed}));
  EXPECT_EQ(
      test::SavedFileNames(folder()),
      (std::vector<std::string>{"1_安装.ass", "1_安装.en-US.srt", "1_安装.mp4", "1_安装.xml"}));

  std::filesystem::remove(folder() + "1_安装.ass");
  const BiliClient guest(m_bili.sites());
  EXPECT_EQ(SavePart(guest, m_part, EpisodeDownloadType::kVideo, folder(), 0,
                     fetchOn(engine, false), &MergeStreamFiles, nullptr, both),
            (std::vector<DownloadEnd>{DownloadEnd::AlreadyPresent, DownloadEnd::Completed,
                                      DownloadEnd::Failed}));
  EXPECT_TRUE(std::filesystem::exists(folder() + "1_安装.ass"));
}

}  // namespace
}  // namespace shiliu
