#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shiliu {

// One file to fetch.
struct DownloadJob {
  std::string url;
  // The file to write (UTF-8), with its extension. When the job's work id finds a file
  // of an earlier run in the folder's download record, that file is used instead.
  std::string path;
  // What the file is ("视频", "封面", "音乐", "图片3"): shown with the progress and kept in
  // the download record.
  std::string kind;
  // The list row the job belongs to, for the window's status cell; -1 when none.
  int row = -1;
  // The work the file belongs to. When not empty, the download record of the target
  // folder is consulted before and written after the transfer.
  std::string workId;
  // Extra request header lines ("Referer: ...", "User-Agent: ...", "Cookie: ...") sent
  // with every request of the job. Their values never appear in a result or message.
  std::vector<std::string> headerLines;
  // Take the file's extension from the served Content-Type (".webp" for image/webp);
  // the extension of path stays when the type is unknown or not given.
  bool extensionFromType = false;
};

// A job's progress: the bytes its file holds, the full size (-1 when unknown) and the
// recent speed in bytes per second.
struct DownloadProgressEvent {
  std::int64_t bytes = 0;
  std::int64_t total = -1;
  double bytesPerSecond = 0;
};

enum class DownloadEnd {
  Completed,       // the file now holds the whole resource
  AlreadyPresent,  // it did before the job started; nothing was fetched
  Failed,
  Cancelled,  // what arrived stays in the file for a later resume
};

// How a job ended.
struct DownloadResult {
  DownloadEnd end = DownloadEnd::Failed;
  // The file the job wrote or found (differs from the job's path when the record or the
  // served type chose another name).
  std::string path;
  // Why it failed, for the user; empty on success.
  std::string error;
  // HTTP status of the last answer, 0 when none came.
  int status = 0;
  // Requests for the body, retries included (0 when none was needed).
  int attempts = 0;

  bool succeeded() const {
    return end == DownloadEnd::Completed || end == DownloadEnd::AlreadyPresent;
  }

  // The result of a job that ended as `how` with the file at `file` and nothing else to
  // tell (no answer, no attempt).
  static DownloadResult Ended(DownloadEnd how, std::string file) {
    DownloadResult result;
    result.end = how;
    result.path = std::move(file);
    return result;
  }
};

// What a job reports to whoever queued it. Both are called on the engine's threads (the
// result of a job cancelled while waiting on the thread that cancels it); the job is
// passed back as it was queued. finished is called exactly once per job.
struct DownloadListener {
  std::function<void(const DownloadJob&, const DownloadProgressEvent&)> progress;
  std::function<void(const DownloadJob&, const DownloadResult&)> finished;
};

}  // namespace shiliu
