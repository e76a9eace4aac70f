#include "download/job_wait.h"

#include <future>
#include <memory>

namespace shiliu {

DownloadResult RunJobAndWait(
    DownloadEngine& engine, DownloadJob job,
    std::function<void(const DownloadJob&, const DownloadProgressEvent&)> progress,
    const std::function<void(DownloadJobId)>& queued) {
  auto ended = std::make_shared<std::promise<DownloadResult>>();
  std::future<DownloadResult> result = ended->get_future();
  DownloadListener listener;
  listener.progress = std::move(progress);
  listener.finished = [ended](const DownloadJob&, const DownloadResult& outcome) {
    ended->set_value(outcome);
  };
  const DownloadJobId id = engine.add(std::move(job), std::move(listener));
  if (queued) queued(id);
  return result.get();
}

}  // namespace shiliu
