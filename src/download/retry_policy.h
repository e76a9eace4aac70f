#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "net/download_outcome.h"

namespace shiliu {

// When a failed attempt is tried again: after a dropped or timed-out connection, an HTTP
// 5xx or a 429 answer, up to waits.size() more times, waiting waits[n] before retry n+1
// (a 429's Retry-After instead, up to maxServerWait). Other answers (403, 404, ...) and
// failures that will not pass (refused connection, bad certificate, full disk) are final.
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
