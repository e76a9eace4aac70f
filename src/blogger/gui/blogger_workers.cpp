/*
 * Counts the worker threads started through ui::StartWorker under one mutex, and lets workers and
 * the window wait on one condition variable. Each finished worker lowers the count and notifies;
 * StopAndWait sets the stop flag and waits for the count to reach zero.
 */
#include "blogger/gui/blogger_workers.h"

#include "ui/event_pump.h"
#include "ui/ui_thread.h"
#include "ui/worker.h"

namespace shiliu {

namespace {
constexpr std::chrono::milliseconds kStopPoll{10};
}

BloggerWorkers::~BloggerWorkers() { StopAndWait(); }

void BloggerWorkers::Start(std::function<void()> fn) {
  {
    std::lock_guard lock(m_mutex);
    ++m_running;
  }
  ui::StartWorker([this, fn = std::move(fn)] {
    // Any exception is swallowed so that the count below is always lowered and StopAndWait cannot
    // wait forever.
    try {
      fn();
    } catch (...) {
    }
    std::lock_guard lock(m_mutex);
    --m_running;
    m_changed.notify_all();
  });
}

bool BloggerWorkers::stopping() const { return m_stop || ui::WorkersShouldStop(); }

bool BloggerWorkers::Pause(std::chrono::milliseconds duration) const {
  const auto until = std::chrono::steady_clock::now() + duration;
  std::unique_lock lock(m_mutex);
  // The program's own stop flag has no signal of its own, so it is looked at in slices.
  while (!stopping()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return true;
    // Waits at most 100 ms at a time; e.g. Pause(250 ms) waits 100, 100, then 50 ms.
    m_changed.wait_for(lock,
                       std::min<std::chrono::steady_clock::duration>(until - now, kStopPoll * 10));
  }
  return false;
}

void BloggerWorkers::StopAndWait() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  const bool pump = ui::IsUiThread();
  std::unique_lock lock(m_mutex);
  while (m_running > 0) {
    if (!pump) {
      m_changed.wait(lock);
      continue;
    }
    // The lock is released while events run, so a worker can lower the count meanwhile.
    lock.unlock();
    ui::ProcessEvents();
    lock.lock();
    m_changed.wait_for(lock, kStopPoll);
  }
}

int BloggerWorkers::running() const {
  std::lock_guard lock(m_mutex);
  return m_running;
}

}  // namespace shiliu
