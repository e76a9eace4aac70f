#pragma once

#include <string>

namespace shiliu {

// How a merge of a video-only and an audio-only file ended.
struct MergeOutcome {
  bool ok = false;
  // Why the merge failed, for the user; empty on success.
  std::string error;
};

// Copies the video stream of `videoPath` and the audio stream of `audioPath` (plain or
// fragmented MP4) into one MP4 at `outPath`, without re-encoding; packets are
// interleaved by time. The work is done by the merge module (media/merge_module.h); when
// it cannot be loaded, the merge fails and the error says why.
// The file is written under a temporary name and renamed when complete, so a failed merge
// leaves no file at `outPath` (an existing one is replaced only on success).
MergeOutcome MergeStreams(const std::string& videoPath, const std::string& audioPath,
                          const std::string& outPath);

}  // namespace shiliu
