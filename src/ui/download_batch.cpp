#include "ui/download_batch.h"

#include "ui/downloads.h"
#include "ui/ui_thread.h"

namespace shiliu::ui {

DownloadBatch::DownloadBatch(Events events) : m_events(std::move(events)) {}

std::shared_ptr<DownloadBatch> DownloadBatch::Start(const std::vector<DownloadJob>& jobs,
                                                    Events events) {
  std::shared_ptr<DownloadBatch> batch(new DownloadBatch(std::move(events)));
  for (const DownloadJob& job : jobs) batch->m_tally.add(job);
  const std::weak_ptr<DownloadBatch> weak = batch;
  if (jobs.empty()) {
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
  return batch;
}

DownloadBatch::~DownloadBatch() {
  if (running()) stop();
}

void DownloadBatch::stop() {
  m_stopped = true;
  DownloadEngine& engine = Downloads();
  for (DownloadJobId id : m_ids) engine.cancel(id);
}

void DownloadBatch::itemEnded(const DownloadJob& job, const DownloadResult& result) {
  const bool rowDone = m_tally.finish(job, result);
  if (m_events.itemEnded) m_events.itemEnded(job, result, rowDone);
  if (m_tally.done() && m_events.ended) m_events.ended();
}

}  // namespace shiliu::ui
