#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace shiliu {

// How long a server may keep counting a connection after its answer ended here: it
// notices a connection closed before the answer's end at its next write, and closes one
// whose answer ended only after its last write returns. A connection's place is taken
// again only after this time.
inline constexpr std::chrono::milliseconds kServerLetGoTime{100};

// When and on how many connections one file is fetched in segments.
struct SegmentRule {
  // Smallest file fetched in segments: below it the extra requests cost more than the
  // connections win.
  static constexpr std::int64_t kDefaultMinimumBytes = 16 * 1024 * 1024;

  // Connections a file may use, 1 (no segments) to 8.
  int segments = 1;
  std::int64_t minimumBytes = kDefaultMinimumBytes;
  // Connections to the file's server beyond its first, as many of `wanted` as the
  // server's limit allows now; none when not given.
  std::function<int(int wanted)> takeExtra;
  // Gives one of them back, right after its last request ended.
  std::function<void()> giveBackOne;
};

}  // namespace shiliu
