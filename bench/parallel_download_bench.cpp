// A batch of 12 files of 8 MB from a local server that waits 200 ms before each answer
// and sends at most 4 MB/s on each connection, downloaded by the download engine with 1
// transfer at once (the baseline) and with 3 at once, in the same run. The files come
// from the server under two host names, as a site's media come from several hosts, so
// the limit of 2 transfers per server does not hold the batch back. Run by hand:
//   build/bench/parallel_download_bench
// Counters: seconds of each batch and the ratio three_at_once / one_at_once (target
// <= 0.40; about 1/3 expected).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>

#include "download/download_engine.h"
#include "support/media_server.h"

namespace {

using namespace std::chrono_literals;

constexpr int kFiles = 12;
constexpr size_t kFileBytes = 8 * 1024 * 1024;

double RunBatch(shiliu::test::MediaServer& server, int atOnce, const std::string& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  shiliu::DownloadEngine engine;
  engine.setMaxRunning(atOnce);
  std::mutex mutex;
  int completed = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFiles; ++i) {
    shiliu::DownloadJob job;
    const std::string path = "/f" + std::to_string(i);
    job.url = i % 2 == 0 ? server.url(path) : server.otherHostUrl(path);
    job.path = folder + "/" + std::to_string(i) + ".mp4";
    job.kind = "视频";
    job.row = i;
    engine.add(job, {{}, [&](const shiliu::DownloadJob&, const shiliu::DownloadResult& result) {
                       std::lock_guard lock(mutex);
                       if (result.end == shiliu::DownloadEnd::Completed) ++completed;
                     }});
  }
  engine.waitIdle(10min);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (completed != kFiles) return -1;
  return elapsed.count();
}

void BM_ParallelBatch(benchmark::State& state) {
  const std::string resource(kFileBytes, 'x');
  shiliu::test::MediaServer server([&](const shiliu::test::RecordedRequest& request, int) {
    shiliu::test::MediaAnswer answer = shiliu::test::MediaServer::Serve(resource, request);
    answer.delay = 200ms;
    answer.bytesPerSecond = 4 * 1024 * 1024;
    return answer;
  });
  const std::string folder =
      (std::filesystem::temp_directory_path() / "shiliu-parallel-bench").string();
  for (auto _ : state) {
    const double one = RunBatch(server, 1, folder);
    const double three = RunBatch(server, 3, folder);
    if (one <= 0 || three <= 0) {
      state.SkipWithError("a download did not complete");
      break;
    }
    state.counters["one_at_once_s"] = one;
    state.counters["three_at_once_s"] = three;
    state.counters["ratio"] = three / one;
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ParallelBatch)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
