/*
 * Makes sample media files once per process with the ffmpeg command line and hands out their
 * paths. BiliSampleStreams keeps a TempDir in a static pointer, and MakeStreams writes four files
 * into it on the first call. Later calls return the same paths, and the folder is removed only
 * when the statics are destroyed at exit. RunFfmpeg and FileBytes are helpers tests use around
 * these files.
 */
#include "support/sample_streams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "support/temp_dir.h"

namespace shiliu::test {
namespace {

SampleStreams MakeStreams(const TempDir& folder) {
  SampleStreams streams{folder.file("video.m4s"), folder.file("audio.m4s"),
                        folder.file("whole.mp4"), folder.file("video-low.m4s")};
  const std::string seconds = std::to_string(kSampleSeconds);
  const std::string fragmented = " -movflags frag_keyframe+empty_moov+default_base_moof -f mp4 ";
  // Width is height*4/3 in whole numbers: 240 gives 320x240 and 120 gives 160x120. A keyframe
  // every 25 frames at 25 fps is one per second.
  const auto video = [&seconds](int height) {
    return "-f lavfi -i testsrc=size=" + std::to_string(height * 4 / 3) + "x" +
           std::to_string(height) + ":rate=25:duration=" + seconds +
           " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25";
  };
  const std::string audio =
      "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=" + seconds + " -c:a aac -b:a 64k";
  EXPECT_TRUE(RunFfmpeg(video(kSampleHeight) + fragmented + streams.videoPath));
  EXPECT_TRUE(RunFfmpeg(video(kLowSampleHeight) + fragmented + streams.lowVideoPath));
  EXPECT_TRUE(RunFfmpeg(audio + fragmented + streams.audioPath));
  EXPECT_TRUE(RunFfmpeg("-f lavfi -i testsrc=size=320x240:rate=25:duration=" + seconds +
                        " -f lavfi -i sine=frequency=440:duration=" + seconds +
                        " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "
                        "-movflags +faststart " +
                        streams.wholePath));
  return streams;
}

}  // namespace

bool RunFfmpeg(const std::string& arguments) {
  const std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -y " + arguments;
  // std::system returns the shell's status, and only 0 counts as success, so a missing ffmpeg also
  // gives false.
  return std::system(command.c_str()) == 0;
}

const SampleStreams& BiliSampleStreams() {
  static const auto folder = std::make_unique<TempDir>();
  static const SampleStreams streams = MakeStreams(*folder);
  return streams;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace shiliu::test
