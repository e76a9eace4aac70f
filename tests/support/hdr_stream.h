#pragma once

#include <string>

namespace shiliu::test {

// A video-only fragmented MP4 as Bilibili serves its HDR and Dolby Vision streams, made
// once per test process: HEVC Main 10 (libx265, 320x240, kSampleSeconds long) tagged
// "hev1", its picture carrying HDR10 metadata in the stream, and its track the side data
// players read from the container: mastering display metadata, content light level
// (MaxCLL 1000, MaxFALL 400) and a Dolby Vision configuration (profile 8.1). The ffmpeg
// tool cannot attach track side data, so the encoded stream is rewritten with
// libavformat. Fails the running test when that fails.
const std::string& HdrHevcStream();

}  // namespace shiliu::test
