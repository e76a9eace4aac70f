// One file of 256 MiB from a local server that sends at most 4 MiB/s on each connection,
// downloaded by the download engine on 1 connection (the baseline) and in 4 segments, in
// the same run; each result is compared with the served bytes. Run by hand:
//   build/bench/segmented_download_bench
// Counters: seconds of each download and the ratio four_segments / one_connection
// (target <= 0.35; about 1/4 expected).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "download/download_engine.h"
#include "support/media_server.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kFileBytes = size_t{256} * 1024 * 1024;
constexpr std::int64_t kPerConnection = 4 * 1024 * 1024;

bool SameBytes(const std::string& path, const std::string& expected) {
  std::ifstream in(path, std::ios::binary);
  std::string buffer(1 << 20, '\0');
  size_t offset = 0;
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    const auto got = static_cast<size_t>(in.gcount());
    if (expected.compare(offset, got, buffer.data(), got) != 0) return false;
    offset += got;
  }
  return offset == expected.size();
}

// Seconds to download the file with `segments` connections; -1 when it did not complete
// with the served bytes.
double Download(shiliu::test::MediaServer& server, int segments, const std::string& folder,
                const std::string& resource) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/video.mp4";
  shiliu::DownloadEngine engine;
  engine.setSegments(segments);
  shiliu::DownloadEnd end = shiliu::DownloadEnd::Failed;
  const auto start = std::chrono::steady_clock::now();
  shiliu::DownloadJob job;
  job.url = server.url("/v");
  job.path = path;
  job.kind = "视频";
  engine.add(job, {{}, [&](const shiliu::DownloadJob&, const shiliu::DownloadResult& result) {
                     end = result.end;
                   }});
  engine.waitIdle(10min);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (end != shiliu::DownloadEnd::Completed || !SameBytes(path, resource)) return -1;
  return elapsed.count();
}

void BM_SegmentedDownload(benchmark::State& state) {
  std::string resource(kFileBytes, '\0');
  std::mt19937_64 random(5);
  for (size_t i = 0; i + 8 <= resource.size(); i += 8) {
    const std::uint64_t value = random();
    std::memcpy(resource.data() + i, &value, 8);
  }
  shiliu::test::MediaServer server([&](const shiliu::test::RecordedRequest& request, int) {
    shiliu::test::MediaAnswer answer =
        shiliu::test::MediaServer::Serve(resource, request, "video/mp4", "\"bench\"");
    answer.bytesPerSecond = kPerConnection;
    return answer;
  });
  const std::string folder =
      (std::filesystem::temp_directory_path() / "shiliu-segmented-bench").string();
  for (auto _ : state) {
    const double one = Download(server, 1, folder, resource);
    const double four = Download(server, 4, folder, resource);
    if (one <= 0 || four <= 0) {
      state.SkipWithError("a download did not complete with the served bytes");
      break;
    }
    state.counters["one_connection_s"] = one;
    state.counters["four_segments_s"] = four;
    state.counters["ratio"] = four / one;
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SegmentedDownload)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
