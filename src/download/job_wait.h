#pragma once

#include <functional>

#include "download/download_engine.h"

namespace shiliu {

// Queues `job` on `engine` and blocks the calling thread (a worker) until it ends, for
// work that needs a file before it can go on (a merge after its two streams). `progress`
// hears the job's progress on the engine's threads; `queued` is told the job's id as soon
// as it is queued, so that whoever may stop the work can cancel it. A cancelled job ends
// as Cancelled and keeps its partial file, like any other.
DownloadResult RunJobAndWait(
    DownloadEngine& engine, DownloadJob job,
    std::function<void(const DownloadJob&, const DownloadProgressEvent&)> progress = {},
    const std::function<void(DownloadJobId)>& queued = {});

// A blocking fetch of one job, as RunJobAndWait gives it to work that fetches.
using JobFetch = std::function<DownloadResult(DownloadJob job)>;

}  // namespace shiliu
