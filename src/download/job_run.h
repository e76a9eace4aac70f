#pragma once

#include <functional>

#include "download/download_job.h"
#include "download/retry_policy.h"
#include "download/segment_rule.h"

namespace shiliu {

class CancelSignal;

// Runs one job to its end on the calling thread:
// 1. a work id whose download record names an existing file (or its partial file) makes
//    that file the target;
// 2. when a file of the target's name exists (or the extension follows the served
//    type), the server is asked for the size and type; a file whose size equals the
//    server's length ends as AlreadyPresent without any request for the body;
// 3. the body is fetched into "<name>.part" (see partial_file.h), resuming what it holds
//    only while the server still serves the same resource; failures that may pass are
//    retried as the policy says, each retry resuming from the partial file; the file
//    gets its name only when it is whole, so a stopped or failed job leaves only the
//    partial file, which the next run continues;
// 4. for a job with a work id, the file is written to the record before its transfer
//    starts, so that a later run finds it complete or resumes its partial file.
// A file of known length, at least segments.minimumBytes, whose server answers ranges is
// fetched in up to segments.segments ranges at once (see FetchInSegments): told by the
// first answer, a range answer from the start (or by the size asked in step 2). A partial
// file left in segments continues in segments, on as many connections as allowed now; a
// server that then ignores ranges, or a changed resource, starts the file over on one
// connection. Progress is the bytes of all ranges together.
// Progress events come at most four a second, and a successful job ends with an event
// whose bytes and total equal the file's size; a job that succeeds after a retry carries
// no error text. Cancelling the signal ends the job at once as Cancelled, also during a
// wait between attempts.
DownloadResult RunDownloadJob(const DownloadJob& job, CancelSignal& cancel,
                              const RetryPolicy& policy,
                              const std::function<void(const DownloadProgressEvent&)>& progress,
                              const SegmentRule& segments = {});

}  // namespace shiliu
