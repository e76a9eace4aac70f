#include "media/stream_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "media/merge_module.h"
#include "support/built_merge_module.h"
#include "support/hdr_stream.h"
#include "support/media_probe.h"
#include "support/sample_streams.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

namespace fs = std::filesystem;

class StreamMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseBuiltMergeModule();
    const test::SampleStreams& samples = test::BiliSampleStreams();
    fs::copy_file(samples.videoPath, video);
    fs::copy_file(samples.audioPath, audio);
  }

  test::TempDir folder;
  const std::string video = folder.file("视频流.m4s");
  const std::string audio = folder.file("音频流.m4s");
  const std::string out = folder.file("合并 结果.mp4");
};

TEST_F(StreamMergeTest, CopiesPictureAndSoundIntoOneFileOfTheFullLength) {
  const MergeOutcome outcome = MergeStreams(video, audio, out);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_TRUE(outcome.error.empty());
  const test::MediaFacts facts = test::ProbeMedia(out);
  ASSERT_TRUE(facts.opened);
  EXPECT_EQ(facts.videoStreams, 1);
  EXPECT_EQ(facts.audioStreams, 1);
  EXPECT_EQ(facts.videoCodec, "h264");
  EXPECT_EQ(facts.videoTag, "avc1");
  EXPECT_EQ(facts.audioCodec, "aac");
  EXPECT_NEAR(facts.seconds, test::kSampleSeconds, 0.15);
  // MergeStreams alone leaves the inputs where they are.
  EXPECT_TRUE(fs::exists(video));
  EXPECT_TRUE(fs::exists(audio));
}

TEST_F(StreamMergeTest, FailedMergeKeepsStreamsAndLeavesNoFile) {
  const struct {
    const char* name;
    bool swap;         // video and audio given the wrong way round
    bool brokenAudio;  // the audio file is not media
  } cases[] = {{"audio file holds no media", false, true}, {"streams swapped", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& whole = test::BiliSampleStreams().wholePath;
    fs::copy_file(whole, out, fs::copy_options::overwrite_existing);
    const std::string broken = folder.file("broken.m4s");
    std::ofstream(broken, std::ios::binary) << "<html>403 Forbidden</html>";
    const std::string& first = c.swap ? audio : video;
    const std::string& second = c.brokenAudio ? broken : (c.swap ? video : audio);

    const MergeOutcome outcome = MergeStreams(first, second, out);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    // The whole file already at the target stays as it was, and no partial file is left.
    EXPECT_EQ(test::FileBytes(out), test::FileBytes(whole));
    EXPECT_FALSE(fs::exists(out + ".merging"));
  }
}

// HEVC comes out tagged "hvc1", which Apple's players ask for (the muxer's default
// "hev1" they refuse), and its HDR and Dolby Vision side data come along unchanged.
TEST_F(StreamMergeTest, HevcKeepsItsHdrSideDataAndIsTaggedForEveryPlayer) {
  const std::string& hdr = test::HdrHevcStream();
  const test::MediaFacts source = test::ProbeMedia(hdr);
  ASSERT_EQ(source.videoTag, "hev1");
  for (const char* kind : {"Mastering display metadata", "Content light level metadata",
                           "DOVI configuration record"}) {
    ASSERT_TRUE(source.videoSideData.contains(kind)) << kind;
  }

  const MergeOutcome outcome = MergeStreams(hdr, audio, out);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  const test::MediaFacts merged = test::ProbeMedia(out);
  EXPECT_EQ(merged.videoCodec, "hevc");
  EXPECT_EQ(merged.videoTag, "hvc1");
  EXPECT_EQ(merged.audioStreams, 1);
  EXPECT_EQ(merged.videoSideData, source.videoSideData);
}

TEST_F(StreamMergeTest, MissingInputIsAnError) {
  const MergeOutcome outcome = MergeStreams(folder.file("none.m4s"), audio, out);
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(StreamMergeTest, WithoutItsModuleTheMergeFailsAndSaysWhy) {
  const struct {
    const char* name;
    std::string moduleFile;
    const char* says;
  } cases[] = {{"no module file", folder.file("absent.so"), "找不到合并模块"},
               {"not a library", folder.file("fake.so"), "合并模块无法载入"}};
  std::ofstream(folder.file("fake.so"), std::ios::binary) << "not a shared library";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetMergeModulePaths({c.moduleFile});
    const MergeOutcome outcome = MergeStreams(video, audio, out);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find(c.says), std::string::npos) << outcome.error;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(fs::exists(video));
  }
  // A library that is not the merge module is refused by its missing entry.
  const MergeModuleLoad foreign = LoadMergeModule({"/lib/x86_64-linux-gnu/libz.so.1"});
  EXPECT_EQ(foreign.remux, nullptr);
  EXPECT_NE(foreign.failure.find("不是本程序的模块"), std::string::npos) << foreign.failure;
  // Pointed at the module again, the next merge loads it.
  test::UseBuiltMergeModule();
  EXPECT_TRUE(MergeStreams(video, audio, out).ok);
}

}  // namespace
}  // namespace shiliu
