/*
 * Decides from a failed attempt's outcome whether to try again and how long to wait first, taking
 * the wait from the policy's list by the number of retries already made.
 */
#include "download/retry_policy.h"

#include <algorithm>

namespace shiliu {

std::optional<std::chrono::milliseconds> RetryWait(const DownloadOutcome& failed, int retriesDone,
                                                   const RetryPolicy& policy) {
  if (failed.complete || failed.cancelled) return std::nullopt;
  // retriesDone indexes waits: with the default three waits, retriesDone 3 gets none, so the
  // fourth retry never happens.
  if (retriesDone < 0 || static_cast<size_t>(retriesDone) >= policy.waits.size()) {
    return std::nullopt;
  }
  const std::chrono::milliseconds planned = policy.waits[static_cast<size_t>(retriesDone)];
  if (failed.status == 429 || failed.status == 503) {
    // A 429 or 503 without Retry-After falls back to the planned wait; with Retry-After 300 and
    // the default 60 s cap, the wait is 60 s.
    if (!failed.retryAfterSeconds) return planned;
    const auto capSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(policy.maxServerWait).count();
    return std::chrono::seconds(std::min<std::int64_t>(*failed.retryAfterSeconds, capSeconds));
  }
  if (failed.status >= 500 && failed.status <= 599) return planned;
  // A dropped connection mid-body carries the 2xx status of the answer it cut short.
  if (failed.interrupted && (failed.status == 0 || failed.status / 100 == 2)) return planned;
  return std::nullopt;
}

}  // namespace shiliu
