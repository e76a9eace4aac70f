#pragma once

#include <atomic>

namespace shiliu {
class DownloadEngine;
}

namespace shiliu::cli {

// Ctrl+C (SIGINT) for the whole program. Start() blocks the signal in the calling thread,
// so every thread started afterwards inherits the block, and waits for it on a thread of
// its own: while downloads run (SetDownloads), the first Ctrl+C cancels every job of the
// engine at once, which keeps each partial file (".part" and ".part.meta") for a resume,
// and Stopping() turns true; without downloads, or at a second Ctrl+C, the program ends
// at once with exit code 130. Call Start() first thing in main().
namespace interrupt {

inline constexpr int kExitCode = 130;

void Start();
// The engine the first Ctrl+C cancels; nullptr when none runs.
void SetDownloads(DownloadEngine* engine);
const std::atomic<bool>& Stopping();

}  // namespace interrupt

}  // namespace shiliu::cli
