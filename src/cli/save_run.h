#pragma once

#include <atomic>
#include <cstdio>
#include <string>

#include "cli/progress_display.h"
#include "cli/save_plan.h"
#include "download/download_engine.h"

namespace shiliu::cli {

// How the files of one plan ended.
struct SaveCount {
  int saved = 0;    // fetched now or found whole (已存在)
  int failed = 0;
  int stopped = 0;  // cancelled; their partial files stay
};

// Runs a plan on `engine`: its jobs queued at once, its tasks on threads of their own, as
// many at a time as the engine runs files. Each file that ends is told to `display` with
// its status word ("已下载", "已存在", "失败", "已停止") and, when it was saved, its path
// goes to `saved` as a line; a failure also goes to `errors` as one line naming `link`
// and the reason. A task not started once `stopping` is set ends as stopped without
// running. Blocks until every file has ended.
SaveCount RunSavePlan(const SavePlan& plan, const std::string& link, DownloadEngine& engine,
                      ProgressDisplay& display, std::FILE* saved, std::FILE* errors,
                      const std::atomic<bool>& stopping);

}  // namespace shiliu::cli
