#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "download/download_job.h"

namespace shiliu {

// Thins a transfer's frequent byte counts into progress events at most every
// minimumGap (a quarter second: four a second), each with the speed since the previous
// event.
class ProgressPacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ProgressPacer(std::int64_t startBytes, Clock::time_point start = Clock::now(),
                         std::chrono::milliseconds minimumGap = std::chrono::milliseconds(250));

  // The event to report for this count, or none when the last one was too recent.
  std::optional<DownloadProgressEvent> next(std::int64_t bytes, std::int64_t total,
                                            Clock::time_point now = Clock::now());

 private:
  std::chrono::milliseconds m_gap;
  Clock::time_point m_lastTime;
  std::int64_t m_lastBytes;
  double m_speed = 0;
};

}  // namespace shiliu
