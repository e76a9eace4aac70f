#include "download/progress_pacer.h"

#include <algorithm>

namespace shiliu {

ProgressPacer::ProgressPacer(std::int64_t startBytes, Clock::time_point start,
                             std::chrono::milliseconds minimumGap)
    : m_gap(minimumGap), m_lastTime(start), m_lastBytes(startBytes) {}

std::optional<DownloadProgressEvent> ProgressPacer::next(std::int64_t bytes, std::int64_t total,
                                                         Clock::time_point now) {
  const auto elapsed = now - m_lastTime;
  if (elapsed < m_gap) return std::nullopt;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  // A file started over (the server ignored the range) counts as no progress, not as a
  // negative speed.
  const double recent =
      static_cast<double>(std::max<std::int64_t>(bytes - m_lastBytes, 0)) / seconds;
  // Smoothed a little, so the shown speed does not jump with every event.
  m_speed = m_speed == 0 ? recent : 0.5 * m_speed + 0.5 * recent;
  m_lastTime = now;
  m_lastBytes = bytes;
  return DownloadProgressEvent{bytes, total, m_speed};
}

}  // namespace shiliu
