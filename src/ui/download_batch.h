#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "download/batch_tally.h"
#include "download/download_engine.h"

namespace shiliu::ui {

// A batch of downloads a window starts on the program's engine (Downloads()). Its events
// reach the window on the UI thread, in the order the engine reported them, and only
// while the window still holds the batch: a window that drops its batch (or goes away)
// hears nothing more, and the batch's unfinished jobs are cancelled.
//
//   m_batch = ui::DownloadBatch::Start(jobs, {onProgress, onItemEnded, onEnded});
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

  // Queues the jobs (UI thread) in their order.
  static std::shared_ptr<DownloadBatch> Start(const std::vector<DownloadJob>& jobs, Events events);
  ~DownloadBatch();
  DownloadBatch(const DownloadBatch&) = delete;
  DownloadBatch& operator=(const DownloadBatch&) = delete;

  // Cancels the batch's waiting and running jobs; each ends as Cancelled.
  void stop();
  bool stopped() const { return m_stopped; }
  bool running() const { return !m_tally.done(); }
  const BatchTally& tally() const { return m_tally; }

 private:
  explicit DownloadBatch(Events events);
  void itemEnded(const DownloadJob& job, const DownloadResult& result);

  Events m_events;
  BatchTally m_tally;
  std::vector<DownloadJobId> m_ids;
  bool m_stopped = false;
};

}  // namespace shiliu::ui
