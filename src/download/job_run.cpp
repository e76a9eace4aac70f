#include "download/job_run.h"

#include <filesystem>

#include "download/download_record.h"
#include "download/progress_pacer.h"
#include "download/served_extension.h"
#include "net/cancel_signal.h"
#include "net/file_downloader.h"
#include "net/resource_probe.h"

namespace shiliu {
namespace {

// Size of the file at path; -1 when there is none.
std::int64_t FileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(std::filesystem::u8path(path), error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

}  // namespace

DownloadResult RunDownloadJob(const DownloadJob& job, CancelSignal& cancel,
                              const RetryPolicy& policy,
                              const std::function<void(const DownloadProgressEvent&)>& progress) {
  auto report = [&](const DownloadProgressEvent& event) {
    if (progress) progress(event);
  };
  const std::string folder = FolderOf(job.path);
  DownloadRecord record(folder);
  std::string path = job.path;
  const std::optional<std::string> recorded =
      job.workId.empty() ? std::nullopt : record.find(job.workId, job.kind);
  if (recorded) path = folder + *recorded;

  auto finish = [&](DownloadResult result) {
    if (result.succeeded()) {
      const std::int64_t size = FileSize(result.path);
      report({size, size, 0});
    }
    return result;
  };
  auto recordPath = [&] {
    if (!job.workId.empty()) record.add(job.workId, job.kind, NameOf(path));
  };

  std::int64_t held = FileSize(path);
  if (held > 0 || (job.extensionFromType && !recorded)) {
    const ResourceFacts facts = ProbeResource(job.url, job.headerLines, &cancel);
    if (cancel.cancelled()) return finish(DownloadResult::Ended(DownloadEnd::Cancelled, path));
    const std::string served = ExtensionForType(facts.contentType, "");
    if (job.extensionFromType && !recorded && facts.ok() && !served.empty()) {
      path = WithExtension(path, served);
      held = FileSize(path);
    }
    if (held > 0 && facts.ok() && facts.length == held) {
      recordPath();
      DownloadResult present = DownloadResult::Ended(DownloadEnd::AlreadyPresent, path);
      present.status = facts.status;
      return finish(present);
    }
  }

  // Recorded before the transfer, so that a partial file left by a program that ended
  // meanwhile is found and resumed too (the record ignores files that do not exist).
  recordPath();

  ProgressPacer pacer(std::max<std::int64_t>(held, 0));
  DownloadOptions options;
  options.headerLines = job.headerLines;
  options.cancel = &cancel;
  options.progress = [&](std::int64_t bytes, std::int64_t total) {
    if (auto event = pacer.next(bytes, total)) report(*event);
    return true;
  };

  DownloadResult result = DownloadResult::Ended(DownloadEnd::Failed, path);
  for (int retries = 0;; ++retries) {
    const std::int64_t before = FileSize(path);
    const DownloadOutcome outcome = FileDownloader::DownloadFile(job.url, path, options);
    result.status = outcome.status;
    ++result.attempts;
    if (outcome.complete) {
      // A 416 answer for a file that already held everything: nothing was fetched.
      const bool wasPresent = before > 0 && outcome.bytesWritten == 0 && FileSize(path) == before;
      result.end = wasPresent ? DownloadEnd::AlreadyPresent : DownloadEnd::Completed;
      return finish(result);
    }
    result.error = outcome.error;
    if (outcome.cancelled || cancel.cancelled()) {
      result.end = DownloadEnd::Cancelled;
      return finish(result);
    }
    const auto wait = RetryWait(outcome, retries, policy);
    if (!wait) return finish(result);
    if (cancel.waitFor(*wait)) {
      result.end = DownloadEnd::Cancelled;
      return finish(result);
    }
  }
}

}  // namespace shiliu
