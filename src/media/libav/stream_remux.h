#pragma once

#include <string>

namespace shiliu {

// Copies the video stream of `videoPath` and the audio stream of `audioPath` (plain or
// fragmented MP4) into a new MP4 at `outPath`, without re-encoding; packets are
// interleaved by time. Empty text on success, else why not (a partial file may be left
// at `outPath`; the caller writes to a temporary name).
std::string RemuxToMp4(const std::string& videoPath, const std::string& audioPath,
                       const std::string& outPath);

}  // namespace shiliu
