/*
 * Receives SIGINT with sigwait on one detached thread. It turns the signal into a cancel of the
 * registered DownloadEngine, or into an immediate exit with code 130.
 */
#include "cli/interrupt.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include "download/download_engine.h"

namespace shiliu::cli::interrupt {

namespace {

std::atomic<bool> g_stopping{false};
std::mutex g_mutex;  // guards g_engine
DownloadEngine* g_engine = nullptr;

void WaitForSignals(sigset_t signals) {
  while (true) {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) continue;
    std::lock_guard lock(g_mutex);
    // The lock keeps SetDownloads from swapping the engine while it is being cancelled. A second
    // signal finds g_stopping set and exits. stdout is flushed first because _exit skips stdio's
    // buffers.
    if (g_engine == nullptr || g_stopping) {
      std::fflush(stdout);
      ::_exit(kExitCode);
    }
    g_stopping = true;
    g_engine->cancelAll();
  }
}

}  // namespace

void Start() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(WaitForSignals, signals).detach();
}

void SetDownloads(DownloadEngine* engine) {
  std::lock_guard lock(g_mutex);
  g_engine = engine;
}

const std::atomic<bool>& Stopping() { return g_stopping; }

}  // namespace shiliu::cli::interrupt
