#include "ui/worker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ui/ui_thread.h"

namespace shiliu::ui {
namespace {

std::mutex g_mutex;
std::condition_variable g_finished;
int g_running = 0;
std::atomic<bool> g_stop{false};

void WorkerEnded() {
  std::lock_guard lock(g_mutex);
  --g_running;
  g_finished.notify_all();
}

}  // namespace

void StartWorker(std::function<void()> fn) {
  {
    std::lock_guard lock(g_mutex);
    ++g_running;
  }
  std::thread([fn = std::move(fn)] {
    try {
      fn();
    } catch (...) {
    }
    WorkerEnded();
  }).detach();
}

int RunningWorkers() {
  std::lock_guard lock(g_mutex);
  return g_running;
}

void RequestWorkersStop() { g_stop = true; }

bool WorkersShouldStop() { return g_stop; }

bool WaitForWorkers(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const bool pump = IsUiThread();
  std::unique_lock lock(g_mutex);
  while (g_running > 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    if (!pump) {
      g_finished.wait_until(lock, deadline);
      continue;
    }
    g_finished.wait_for(lock, std::chrono::milliseconds(10));
    lock.unlock();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    lock.lock();
  }
  return true;
}

}  // namespace shiliu::ui
