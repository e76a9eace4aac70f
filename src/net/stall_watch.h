#pragma once

#include <chrono>
#include <cstdint>

namespace shiliu {

// Tells when a transfer has stalled: no byte sent or received for a given time. Fed with
// the running byte counts from libcurl's progress callback, which runs at least once a
// second also while nothing arrives, so a stall is seen within about a second of the limit.
// (libcurl's own low-speed limit averages over several seconds and so reacts late.)
class StallWatch {
 public:
  explicit StallWatch(std::chrono::seconds limit);

  // Whether the counts have not changed for longer than the limit.
  bool stalled(std::int64_t received, std::int64_t sent);

 private:
  std::chrono::seconds m_limit;
  std::chrono::steady_clock::time_point m_lastMove;
  std::int64_t m_received = 0;
  std::int64_t m_sent = 0;
};

}  // namespace shiliu
