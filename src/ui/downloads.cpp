#include "ui/downloads.h"

#include "app/settings_file.h"
#include "ui/worker.h"

namespace shiliu::ui {

DownloadEngine& Downloads() {
  static DownloadEngine engine(RetryPolicy{},
                               [](std::function<void()> fn) { StartWorker(std::move(fn)); });
  engine.setMaxRunning(SettingsFile::ParallelDownloads());
  engine.setSegments(SettingsFile::SegmentedDownloads());
  return engine;
}

}  // namespace shiliu::ui
