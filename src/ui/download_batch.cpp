#include "ui/download_batch.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include "ui/downloads.h"
#include "ui/ui_thread.h"
#include "ui/worker.h"

namespace shiliu::ui {

// The tasks still to run and the jobs the running ones queued, shared by the batch and
// its task workers, which may outlive it.
struct DownloadBatch::TaskQueue {
  std::mutex mutex;  // guards everything below
  std::deque<Task> waiting;
  std::vector<DownloadJobId> queued;
  bool stopped = false;

  bool isStopped() {
    const std::lock_guard lock(mutex);
    return stopped;
  }
  // Keeps a job a task queued, or cancels it at once when the batch has stopped.
  void keep(DownloadJobId id) {
    {
      const std::lock_guard lock(mutex);
      if (!stopped) {
        queued.push_back(id);
        return;
      }
    }
    Downloads().cancel(id);
  }
  // The ids to cancel, once; no task is started from now on.
  std::vector<DownloadJobId> stop() {
    const std::lock_guard lock(mutex);
    stopped = true;
    return std::exchange(queued, {});
  }
  bool next(Task& task) {
    const std::lock_guard lock(mutex);
    if (waiting.empty()) return false;
    task = std::move(waiting.front());
    waiting.pop_front();
    return true;
  }
};

DownloadBatch::DownloadBatch(Events events)
    : m_events(std::move(events)), m_tasks(std::make_shared<TaskQueue>()) {}

std::shared_ptr<DownloadBatch> DownloadBatch::Start(const std::vector<DownloadJob>& jobs,
                                                    Events events, std::vector<Task> tasks) {
  std::shared_ptr<DownloadBatch> batch(new DownloadBatch(std::move(events)));
  for (const DownloadJob& job : jobs) batch->m_tally.add(job);
  for (const Task& task : tasks) {
    for (const DownloadJob& item : task.items) batch->m_tally.add(item);
  }
  const std::weak_ptr<DownloadBatch> weak = batch;
  if (batch->m_tally.done()) {
    PostToUi([weak] {
      if (auto alive = weak.lock(); alive && alive->m_events.ended) alive->m_events.ended();
    });
    return batch;
  }
  DownloadListener listener;
  listener.progress = [weak](const DownloadJob& job, const DownloadProgressEvent& event) {
    PostToUi([weak, job, event] {
      auto alive = weak.lock();
      if (alive && alive->m_events.progress && !alive->m_stopped)
        alive->m_events.progress(job, event);
    });
  };
  listener.finished = [weak](const DownloadJob& job, const DownloadResult& result) {
    PostToUi([weak, job, result] {
      if (auto alive = weak.lock()) alive->itemEnded(job, result);
    });
  };
  DownloadEngine& engine = Downloads();
  for (const DownloadJob& job : jobs) batch->m_ids.push_back(engine.add(job, listener));
  batch->startTasks(std::move(tasks), listener);
  return batch;
}

void DownloadBatch::startTasks(std::vector<Task> tasks, const DownloadListener& listener) {
  if (tasks.empty()) return;
  const int workers = std::min<int>(static_cast<int>(tasks.size()), Downloads().maxRunning());
  for (Task& task : tasks) m_tasks->waiting.push_back(std::move(task));
  const std::shared_ptr<TaskQueue> queue = m_tasks;
  const JobFetch fetch = [queue, progress = listener.progress](DownloadJob job) {
    if (queue->isStopped()) return DownloadResult::Ended(DownloadEnd::Cancelled, job.path);
    return RunJobAndWait(Downloads(), std::move(job), progress,
                         [&queue](DownloadJobId id) { queue->keep(id); });
  };
  for (int worker = 0; worker < workers; ++worker) {
    StartWorker([queue, fetch, finished = listener.finished] {
      Task task;
      while (queue->next(task)) {
        const bool skip = queue->isStopped() || WorkersShouldStop();
        std::vector<DownloadEnd> ends =
            skip ? std::vector<DownloadEnd>(task.items.size(), DownloadEnd::Cancelled)
                 : task.run(fetch);
        ends.resize(task.items.size(), DownloadEnd::Failed);
        for (size_t i = 0; i < task.items.size(); ++i)
          finished(task.items[i], DownloadResult::Ended(ends[i], task.items[i].path));
      }
    });
  }
}

DownloadBatch::~DownloadBatch() {
  if (running()) stop();
}

void DownloadBatch::stop() {
  m_stopped = true;
  DownloadEngine& engine = Downloads();
  for (DownloadJobId id : m_ids) engine.cancel(id);
  for (DownloadJobId id : m_tasks->stop()) engine.cancel(id);
}

void DownloadBatch::itemEnded(const DownloadJob& job, const DownloadResult& result) {
  const bool rowDone = m_tally.finish(job, result);
  if (m_events.itemEnded) m_events.itemEnded(job, result, rowDone);
  if (m_tally.done() && m_events.ended) m_events.ended();
}

}  // namespace shiliu::ui
