// Command-line driver for the merge benchmark (bench/merge_bench.sh):
//   merge_driver <video> <audio> <out>   one MergeStreams call
// Prints one result line; the exit code is 0 only when the merge succeeded.
#include <chrono>
#include <cstdio>

#include "media/merge_module.h"
#include "media/stream_merge.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: merge_driver <video> <audio> <out>\n");
    return 2;
  }
  // The time includes loading the merge module, as a program's first merge does.
  shiliu::SetMergeModulePaths({SHILIU_MERGE_MODULE_PATH});
  const auto start = std::chrono::steady_clock::now();
  const shiliu::MergeOutcome outcome = shiliu::MergeStreams(argv[1], argv[2], argv[3]);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("merge ok=%d seconds=%.3f %s\n", outcome.ok, elapsed.count(), outcome.error.c_str());
  return outcome.ok ? 0 : 1;
}
