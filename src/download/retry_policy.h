#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "net/download_outcome.h"

namespace shiliu {

// When a failed attempt is tried again: after a refused, dropped or timed-out connection,
// a failed name lookup, a broken-off TLS handshake, an HTTP 5xx or a 429 answer, up to
// waits.size() more times, waiting waits[n] before retry n+1 (the Retry-After of a 429 or
// 503 answer instead, up to maxServerWait). Other answers (403, 404, ...) and failures
// that will not pass (bad certificate, full disk) are final.
struct RetryPolicy {
  std::vector<std::chrono::milliseconds> waits{std::chrono::seconds(1), std::chrono::seconds(2),
                                               std::chrono::seconds(4)};
  std::chrono::milliseconds maxServerWait = std::chrono::seconds(60);
};

// The wait before the next attempt, or none when the failure is final. retriesDone
// counts the retries already made.
std::optional<std::chrono::milliseconds> RetryWait(const DownloadOutcome& failed, int retriesDone,
                                                   const RetryPolicy& policy);

}  // namespace shiliu
