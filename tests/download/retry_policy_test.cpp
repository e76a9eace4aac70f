/*
 * Checks how RetryWait decides, from a failed outcome and the count of retries already made,
 * whether to retry and after what wait. Failed builds each outcome from a status, an interrupted
 * flag and an optional wait asked by the server, and every case compares the returned wait or its
 * absence.
 */
#include "download/retry_policy.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Fills only the fields these cases vary, plus a fixed error text.
DownloadOutcome Failed(int status, bool interrupted = false,
                       std::optional<std::int64_t> retryAfter = std::nullopt) {
  DownloadOutcome outcome;
  outcome.status = status;
  outcome.interrupted = interrupted;
  outcome.retryAfterSeconds = retryAfter;
  outcome.error = "x";
  return outcome;
}

TEST(RetryWait, RetriesPassingFailuresThreeTimesWithGrowingWaits) {
  const RetryPolicy policy;
  struct Case {
    const char* name;
    DownloadOutcome outcome;
  };
  const Case retried[] = {
      {"dropped mid-body", Failed(206, true)},
      {"no answer at all", Failed(0, true)},
      {"server error", Failed(503)},
      {"too many requests", Failed(429)},
  };
  for (const Case& c : retried) {
    // Waits double from the policy's first step: retry 0 waits 1 s, retry 1 waits 2 s, retry 2
    // waits 4 s, and a fourth is refused.
    EXPECT_EQ(RetryWait(c.outcome, 0, policy), milliseconds(1000)) << c.name;
    EXPECT_EQ(RetryWait(c.outcome, 1, policy), milliseconds(2000)) << c.name;
    EXPECT_EQ(RetryWait(c.outcome, 2, policy), milliseconds(4000)) << c.name;
    EXPECT_EQ(RetryWait(c.outcome, 3, policy), std::nullopt) << c.name;
  }
}

TEST(RetryWait, FinalFailuresAreNotRetried) {
  const RetryPolicy policy;
  DownloadOutcome cancelled = Failed(206, true);
  cancelled.cancelled = true;
  // Client errors, status 0 without an interruption, a cancel, and even an interrupted 404 all end
  // retrying at once.
  for (const DownloadOutcome& outcome :
       {Failed(403), Failed(404), Failed(416), Failed(0), cancelled, Failed(404, true)}) {
    EXPECT_EQ(RetryWait(outcome, 0, policy), std::nullopt) << outcome.status;
  }
}

TEST(RetryWait, TooManyRequestsAndUnavailableWaitWhatTheServerAsksUpToTheCap) {
  const RetryPolicy policy;
  for (const int status : {429, 503}) {
    EXPECT_EQ(RetryWait(Failed(status, false, 7), 0, policy), seconds(7)) << status;
    EXPECT_EQ(RetryWait(Failed(status, false, 0), 2, policy), seconds(0)) << status;
    // The server's wait replaces the doubling but is capped at 60 s, so 86400 becomes 60; a zero
    // wait is kept, and the attempt limit still holds.
    EXPECT_EQ(RetryWait(Failed(status, false, 86400), 0, policy), seconds(60)) << status;
    EXPECT_EQ(RetryWait(Failed(status, false, 5), 3, policy), std::nullopt) << status;
  }
  // Other server errors keep the policy's own waits whatever they ask.
  EXPECT_EQ(RetryWait(Failed(500, false, 30), 0, policy), milliseconds(1000));
}

}  // namespace
}  // namespace shiliu
