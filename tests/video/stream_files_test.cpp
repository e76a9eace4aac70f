#include "video/stream_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/temp_dir.h"

namespace shiliu::test {
namespace {

TEST(StreamFilesTest, NamesCarryTheStreamsTags) {
  EXPECT_EQ(VideoStreamFile("/d/1_安装", "80-avc"), "/d/1_安装.80-avc.video.m4s");
  EXPECT_EQ(AudioStreamFile("/d/1_安装", "30280"), "/d/1_安装.30280.audio.m4s");
  EXPECT_EQ(VideoStreamFile("/d/b", ""), "/d/b.video.m4s");
  EXPECT_EQ(AudioStreamFile("/d/b", ""), "/d/b.audio.m4s");
  EXPECT_EQ(VideoStreamFile("/d/b", "12345678901234"), "/d/b.1234567890.video.m4s");
}

// The stream files of one base, of this save's streams, of an earlier save's, or of an
// older build (no tag), whole or unfinished; never another base's file or a saved file.
TEST(StreamFilesTest, FindsEveryStreamFileOfItsBaseAlone) {
  TempDir dir;
  const std::vector<std::string> streams = {
      "1_安装.80-avc.video.m4s",           "1_安装.30280.audio.m4s", "1_安装.32-avc.video.m4s.part",
      "1_安装.32-avc.video.m4s.part.meta", "1_安装.video.m4s",       "1_安装.audio.m4s.part",
  };
  const std::vector<std::string> others = {
      "1_安装.mp4",
      "1_安装.m4a",
      "1_安装.jpg",
      "1_安装.mp4.merging",
      "1_安装长.80-avc.video.m4s",
      "11_安装.video.m4s",
      "1_安装.80-avc.video.m4s.merging",
      "1_安装.x.y.video.m4s",
      "1_安装..video.m4s",
  };
  for (const auto& names : {streams, others}) {
    for (const std::string& name : names) std::ofstream(dir.file(name)) << "bytes";
  }
  std::vector<std::string> found = StreamFilesOf(dir.file("1_安装"));
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected;
  for (const std::string& name : streams) expected.push_back(dir.file(name));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  EXPECT_TRUE(StreamFilesOf(dir.file("none/1_安装")).empty());  // no such folder
}

}  // namespace
}  // namespace shiliu::test
