#pragma once

#include <string>

namespace shiliu::test {

// Media files of the kind Bilibili serves, made once per test process with the ffmpeg
// tool in a temporary folder that lives until the process ends: a video-only and an
// audio-only fragmented MP4 (H.264 320x240 and AAC, kSampleSeconds long each), the same
// picture in a lower quality (160x120), and a whole MP4 holding both.
inline constexpr double kSampleSeconds = 2.0;
inline constexpr int kSampleHeight = 240;
inline constexpr int kLowSampleHeight = 120;

struct SampleStreams {
  std::string videoPath;
  std::string audioPath;
  std::string wholePath;
  std::string lowVideoPath;
};

// The files, made on the first call. Fails the running test when ffmpeg fails.
const SampleStreams& BiliSampleStreams();

// Runs the ffmpeg tool quietly with `arguments` (inputs, options, output); true when it
// succeeded.
bool RunFfmpeg(const std::string& arguments);

// The whole content of a file ("" when it cannot be read).
std::string FileBytes(const std::string& path);

}  // namespace shiliu::test
