#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace shiliu {

// The blogger window's worker threads: the profile wait with its scrolling, the analysis
// and the downloads. They run through ui::StartWorker, so the program's exit waits for
// them as for any worker, and they are counted here so that the window can end its own
// before it goes: a worker must never write to a window that no longer exists.
class BloggerWorkers {
 public:
  BloggerWorkers() = default;
  ~BloggerWorkers();
  BloggerWorkers(const BloggerWorkers&) = delete;
  BloggerWorkers& operator=(const BloggerWorkers&) = delete;

  // Runs fn on a new worker thread.
  void Start(std::function<void()> fn);

  // True once the window is going or the program is ending; long work returns early.
  bool stopping() const;

  // Waits `duration` without keeping any thread busy; false, early, once stopping.
  bool Pause(std::chrono::milliseconds duration) const;

  // Tells the workers to stop and waits until none runs. On the UI thread it keeps
  // processing events meanwhile, because a worker may be waiting for the UI thread.
  void StopAndWait();

  int running() const;

 private:
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  int m_running = 0;
};

}  // namespace shiliu
