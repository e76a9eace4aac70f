#pragma once

#include <string>

#include "app/media_kinds.h"
#include "download/download_job.h"

namespace shiliu {

// One medium of a work as a download job, with the kind that names its status lines.
struct MediaJob {
  DownloadJob job;
  const MediaKind* kind = nullptr;
};

// The job that saves url as base + the kind's extension, for list row `row` (-1 for
// none). Its work key is that of the address (WorkKeyForAddress), so the folder's download
// record finds a medium an earlier run saved under another stamped name.
MediaJob StampedMediaJob(const MediaKind& kind, const std::string& url, const std::string& base,
                         int row = -1);

}  // namespace shiliu
