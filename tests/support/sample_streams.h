#pragma once

#include <string>

namespace shiliu::test {

// Media files of the kind Bilibili serves, made once per test process with the ffmpeg
// tool in a temporary folder that lives until the process ends: a video-only and an
// audio-only fragmented MP4 (H.264 320x240 and AAC, kSampleSeconds long each) and a
// whole MP4 holding both.
inline constexpr double kSampleSeconds = 2.0;

struct SampleStreams {
  std::string videoPath;
  std::string audioPath;
  std::string wholePath;
};

// The files, made on the first call. Fails the running test when ffmpeg fails.
const SampleStreams& BiliSampleStreams();

// The whole content of a file ("" when it cannot be read).
std::string FileBytes(const std::string& path);

}  // namespace shiliu::test
