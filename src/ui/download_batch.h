#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "download/batch_tally.h"
#include "download/download_engine.h"
#include "download/job_wait.h"

namespace shiliu::ui {

// A batch of downloads a window starts on the program's engine (Downloads()). Its events
// reach the window on the UI thread, in the order the engine reported them, and only
// while the window still holds the batch: a window that drops its batch (or goes away)
// hears nothing more, and the batch's unfinished jobs are cancelled.
//
// Items that take more than one plain fetch (resolve an address first, fetch two streams
// and merge them) come as tasks, run on workers beside the jobs.
//
//   m_batch = ui::DownloadBatch::Start(jobs, {onProgress, onItemEnded, onEnded}, tasks);
//   ...
//   m_batch->stop();  // "停止下载"
class DownloadBatch {
 public:
  struct Events {
    std::function<void(const DownloadJob&, const DownloadProgressEvent&)> progress;
    // After the tally counted the item; rowDone when it was the row's last outstanding one.
    std::function<void(const DownloadJob&, const DownloadResult&, bool rowDone)> itemEnded;
    // After the last item ended (also for a batch without jobs, right after Start).
    std::function<void()> ended;
  };

  // Items of one row whose files a function fetches: `run` runs on a worker and fetches
  // through the JobFetch it is given, whose jobs belong to the batch (stopping the batch
  // cancels them; their progress is the batch's progress). It returns one end per entry
  // of `items` (the row, kind and file the batch counts and shows), in order. Tasks run
  // as many at a time as the engine runs jobs, in their order; a task that has not
  // started when the batch stops ends as Cancelled without running.
  struct Task {
    std::vector<DownloadJob> items;
    std::function<std::vector<DownloadEnd>(const JobFetch& fetch)> run;
  };

  // Queues the jobs (UI thread) in their order and starts the tasks.
  static std::shared_ptr<DownloadBatch> Start(const std::vector<DownloadJob>& jobs, Events events,
                                              std::vector<Task> tasks = {});
  ~DownloadBatch();
  DownloadBatch(const DownloadBatch&) = delete;
  DownloadBatch& operator=(const DownloadBatch&) = delete;

  // Cancels the batch's waiting and running jobs; each ends as Cancelled.
  void stop();
  bool stopped() const { return m_stopped; }
  bool running() const { return !m_tally.done(); }
  const BatchTally& tally() const { return m_tally; }

 private:
  struct TaskQueue;

  explicit DownloadBatch(Events events);
  void itemEnded(const DownloadJob& job, const DownloadResult& result);
  void startTasks(std::vector<Task> tasks, const DownloadListener& listener);

  Events m_events;
  BatchTally m_tally;
  std::vector<DownloadJobId> m_ids;
  std::shared_ptr<TaskQueue> m_tasks;  // shared with the task workers
  bool m_stopped = false;
};

}  // namespace shiliu::ui
