#pragma once

#include <cstdint>
#include <string>

#include "download/download_job.h"

namespace shiliu {

// A byte count for people: "812 B", "35.2 KB", "2.1 MB", "1.4 GB" (units of 1024).
std::string ByteText(std::int64_t bytes);

// A row's status while its file downloads: the kind and the percent ("视频 37%"), or the
// bytes so far when the size is unknown ("视频 2.1 MB").
std::string RowProgressText(const std::string& kind, const DownloadProgressEvent& event);

// The live line of one kind in a detail label: "【视频】：下载中 37%  2.1 MB/s"; without
// an event yet "【视频】：下载中".
std::string LiveProgressLine(const std::string& kind, const DownloadProgressEvent* event);

}  // namespace shiliu
