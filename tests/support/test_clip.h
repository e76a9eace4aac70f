#pragma once

#include <string>

namespace shiliu::test {

// Bytes of an H.264/AAC mp4 of the given length (160x120, a test picture and a tone),
// made with ffmpeg and kept for the rest of the run; empty when ffmpeg fails.
const std::string& TestClipBytes(int seconds);

}  // namespace shiliu::test
