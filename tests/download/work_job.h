#pragma once

#include <string>

#include "download/download_job.h"

namespace shiliu::test {

// A job for a work's video: the download record of its folder is consulted and written.
inline DownloadJob WorkVideoJob(const std::string& url, const std::string& path) {
  DownloadJob job;
  job.url = url;
  job.path = path;
  job.kind = "视频";
  job.workId = "7301";
  return job;
}

}  // namespace shiliu::test
