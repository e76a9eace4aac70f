// Command-line driver for the network benchmarks (bench/download_bench.sh):
//   net_driver download <url> <file> [segments]
//                                      one job on the download engine (the engine's
//                                      number of connections for a large file unless given)
//   net_driver requests <url> <count>  <count> WebRequest calls in a row
// Prints one result line; the exit code is 0 only when everything succeeded.
#include <chrono>
#include <cstdio>
#include <string>

#include "download/download_engine.h"
#include "net/web_request.h"

namespace {

// The whole way a window's download goes: queue, thread, probe, transfer, progress events.
int Download(const std::string& url, const std::string& path, int segments) {
  const auto start = std::chrono::steady_clock::now();
  shiliu::DownloadResult result;
  {
    shiliu::DownloadEngine engine;
    if (segments > 0) engine.setSegments(segments);
    shiliu::DownloadJob job;
    job.url = url;
    job.path = path;
    job.kind = "视频";
    engine.add(job, {[](const shiliu::DownloadJob&, const shiliu::DownloadProgressEvent&) {},
                     [&result](const shiliu::DownloadJob&, const shiliu::DownloadResult& r) {
                       result = r;
                     }});
    engine.waitIdle(std::chrono::hours(1));
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const bool complete = result.end == shiliu::DownloadEnd::Completed;
  std::printf("download complete=%d status=%d seconds=%.3f %s\n", complete, result.status,
              elapsed.count(), result.error.c_str());
  return complete ? 0 : 1;
}

int Requests(const std::string& url, int count) {
  int failures = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    const shiliu::WebResponse response = shiliu::WebRequest(url);
    if (response.status != 200 || response.body.empty()) ++failures;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("requests count=%d failures=%d seconds=%.4f per_second=%.1f\n", count, failures,
              elapsed.count(), count / elapsed.count());
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 4 || argc == 5) && std::string(argv[1]) == "download") {
    return Download(argv[2], argv[3], argc == 5 ? std::stoi(argv[4]) : 0);
  }
  if (argc == 4 && std::string(argv[1]) == "requests") {
    return Requests(argv[2], std::stoi(argv[3]));
  }
  std::fprintf(stderr, "usage: %s download <url> <file> [segments]\n       %s requests <url> <count>\n",
               argv[0], argv[0]);
  return 2;
}
