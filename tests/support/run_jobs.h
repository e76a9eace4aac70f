#pragma once

#include <vector>

#include "download/download_job.h"

namespace shiliu::test {

// Runs the jobs on an engine of their own and returns their results in the jobs' order.
std::vector<DownloadResult> RunJobs(const std::vector<DownloadJob>& jobs);

}  // namespace shiliu::test
