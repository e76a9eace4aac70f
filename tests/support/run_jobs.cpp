/*
 * Runs download jobs on a private DownloadEngine and gathers their results once it goes idle,
 * failing the running test if that takes over a minute.
 */
#include "support/run_jobs.h"

#include <gtest/gtest.h>

#include <mutex>

#include "download/download_engine.h"

namespace shiliu::test {

std::vector<DownloadResult> RunJobs(const std::vector<DownloadJob>& jobs) {
  std::vector<DownloadResult> results(jobs.size());
  std::mutex mutex;
  DownloadEngine engine;
  for (size_t i = 0; i < jobs.size(); ++i) {
    // The index captured by value picks the slot, so results keep the jobs' order whatever order
    // they finish in.
    engine.add(jobs[i], {{}, [&results, &mutex, i](const DownloadJob&, const DownloadResult& r) {
                           std::lock_guard lock(mutex);
                           results[i] = r;
                         }});
  }
  EXPECT_TRUE(engine.waitIdle(std::chrono::seconds(60)));
  std::lock_guard lock(mutex);
  return results;
}

}  // namespace shiliu::test
