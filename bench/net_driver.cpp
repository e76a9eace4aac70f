// Command-line driver for the network benchmarks (bench/download_bench.sh):
//   net_driver download <url> <file>   one FileDownloader::DownloadFile call
//   net_driver requests <url> <count>  <count> WebRequest calls in a row
// Prints one result line; the exit code is 0 only when everything succeeded.
#include <chrono>
#include <cstdio>
#include <string>

#include "net/file_downloader.h"
#include "net/web_request.h"

namespace {

int Download(const std::string& url, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const shiliu::DownloadOutcome outcome = shiliu::FileDownloader::DownloadFile(url, path);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("download complete=%d status=%d bytes=%lld seconds=%.3f %s\n", outcome.complete,
              outcome.status, static_cast<long long>(outcome.bytesWritten), elapsed.count(),
              outcome.error.c_str());
  return outcome.complete ? 0 : 1;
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
  if (argc == 4 && std::string(argv[1]) == "download") return Download(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "requests") {
    return Requests(argv[2], std::stoi(argv[3]));
  }
  std::fprintf(stderr, "usage: %s download <url> <file>\n       %s requests <url> <count>\n",
               argv[0], argv[0]);
  return 2;
}
