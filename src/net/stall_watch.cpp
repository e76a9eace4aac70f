/*
 * Reports a stall once the received and sent counts stay unchanged for longer than the limit; any
 * change restarts the clock.
 */
#include "net/stall_watch.h"

namespace shiliu {

StallWatch::StallWatch(std::chrono::seconds limit)
    : m_limit(limit), m_lastMove(std::chrono::steady_clock::now()) {}

bool StallWatch::stalled(std::int64_t received, std::int64_t sent) {
  const auto now = std::chrono::steady_clock::now();
  if (received != m_received || sent != m_sent) {
    m_received = received;
    m_sent = sent;
    m_lastMove = now;
    return false;
  }
  return now - m_lastMove > m_limit;
}

}  // namespace shiliu
