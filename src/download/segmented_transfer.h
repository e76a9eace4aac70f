#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "download/retry_policy.h"
#include "download/segment_plan.h"
#include "download/segment_rule.h"
#include "net/download_outcome.h"
#include "net/resource_identity.h"

namespace shiliu {

class CancelSignal;

// One file fetched in several ranges at once.
struct SegmentedTransfer {
  std::string url;
  std::vector<std::string> headerLines;
  // The file's final name; the bytes go into its partial file, at their offsets.
  std::string path;
  // The resource, its length known; its validator goes with every range as If-Range.
  ResourceIdentity identity;
  // The ranges still missing.
  std::vector<Segment> missing;
  // Connections at once, at least 1.
  int connections = 1;
  // A connection to this server was just given up (an answer ended before its body): one
  // of the connections waits kServerLetGoTime before its first request.
  bool afterGivenUp = false;
  // Called as each connection beyond the first ends for good, so that its place may go to
  // another file.
  std::function<void()> extraEnded;
};

struct SegmentedOutcome {
  // complete, cancelled, or why not; mismatch when the server did not answer a range with
  // that range of the same resource (it ignores ranges, or the resource changed): the
  // partial file is then of no use.
  DownloadOutcome outcome;
  // Requests for the body made.
  int requests = 0;
};

// Fetches the missing ranges, each connection writing at its offsets into the partial
// file and taking half of the largest range left when its own is done. The missing ranges
// are kept beside the partial file before the first byte, about every second and at the
// end, never ahead of the bytes written, so a stopped, failed or cut transfer continues
// in a later run where each range stopped. A range whose connection fails is retried
// alone, as the policy says; a failure that is final stops the others. progress is told
// the bytes the file holds and the resource's length about every 50 ms, on the calling
// thread. Cancelling ends every connection at once.
SegmentedOutcome FetchInSegments(const SegmentedTransfer& transfer, CancelSignal& cancel,
                                 const RetryPolicy& policy,
                                 const std::function<void(std::int64_t, std::int64_t)>& progress);

}  // namespace shiliu
