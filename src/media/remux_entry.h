#pragma once

#include <cstddef>

// The one function the merge module exports, with a C interface so that the program and
// the module share no C++ types across the library boundary.
//
// Copies the video stream of `video` and the audio stream of `audio` into a new MP4 at
// `out` without re-encoding. Returns 1 on success; else 0, with the reason written to
// `error` (UTF-8, cut at a character boundary to fit `errorSize`, always terminated).
extern "C" {
using ShiliuRemuxToMp4 = int (*)(const char* video, const char* audio, const char* out, char* error,
                                 std::size_t errorSize);
}

namespace shiliu {

inline constexpr char kRemuxEntryName[] = "shiliu_remux_to_mp4";

}  // namespace shiliu
