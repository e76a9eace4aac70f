#pragma once

#include "download/download_engine.h"

namespace shiliu::ui {

// The program's one download engine, shared by every window. Its transfer threads are
// workers (StartWorker), so the program waits for them like for any other worker before
// its windows go. Each call applies the "同时下载" and "分段下载" settings, so a changed
// number counts from the next batch on.
DownloadEngine& Downloads();

}  // namespace shiliu::ui
