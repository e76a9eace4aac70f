#include "download/job_run.h"

#include <filesystem>

#include "download/download_record.h"
#include "download/partial_file.h"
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

// Gives the whole partial file its final name, replacing an older file of that name.
bool MakeWhole(const std::string& path, std::string& error) {
  std::error_code failure;
  std::filesystem::rename(std::filesystem::u8path(PartPathOf(path)),
                          std::filesystem::u8path(path), failure);
  if (failure) {
    error = "无法重命名下载好的文件 " + NameOf(path) + "：" + failure.message();
    return false;
  }
  std::filesystem::remove(std::filesystem::u8path(PartFactsPathOf(path)), failure);
  return true;
}

// A file under the final name that a build from before partial files left unfinished:
// it becomes the partial file, so its bytes are continued rather than fetched again.
void AdoptUnfinishedFile(const std::string& path, const ResourceFacts& facts) {
  std::error_code failure;
  std::filesystem::rename(std::filesystem::u8path(path),
                          std::filesystem::u8path(PartPathOf(path)), failure);
  if (!failure) SavePartFacts(path, facts.identity());
}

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
      result.error.clear();
      const std::int64_t size = FileSize(result.path);
      report({size, size, 0});
    }
    return result;
  };
  auto recordPath = [&] {
    if (!job.workId.empty()) record.add(job.workId, job.kind, NameOf(path));
  };

  std::int64_t whole = FileSize(path);
  if (whole > 0 || (job.extensionFromType && !recorded)) {
    const ResourceFacts facts = ProbeResource(job.url, job.headerLines, &cancel);
    if (cancel.cancelled()) return finish(DownloadResult::Ended(DownloadEnd::Cancelled, path));
    const std::string served = ExtensionForType(facts.contentType, "");
    if (job.extensionFromType && !recorded && facts.ok() && !served.empty()) {
      path = WithExtension(path, served);
      whole = FileSize(path);
    }
    if (whole > 0 && facts.ok() && facts.length == whole) {
      recordPath();
      DownloadResult present = DownloadResult::Ended(DownloadEnd::AlreadyPresent, path);
      present.status = facts.status;
      return finish(present);
    }
    if (whole > 0 && facts.ok() && facts.length > whole && FileSize(PartPathOf(path)) < 0) {
      AdoptUnfinishedFile(path, facts);
    }
  }

  // Recorded before the transfer, so that a partial file left by a program that ended
  // meanwhile is found and resumed too (the record finds a name by its partial file).
  recordPath();

  const std::string part = PartPathOf(path);
  ProgressPacer pacer(std::max<std::int64_t>(FileSize(part), 0));
  DownloadOptions options;
  options.headerLines = job.headerLines;
  options.cancel = &cancel;
  options.known = LoadPartFacts(path);
  options.started = [&](const ResourceIdentity& identity) {
    options.known = identity;
    SavePartFacts(path, identity);
  };
  options.progress = [&](std::int64_t bytes, std::int64_t total) {
    if (auto event = pacer.next(bytes, total)) report(*event);
    return true;
  };

  DownloadResult result = DownloadResult::Ended(DownloadEnd::Failed, path);
  auto endUnfinished = [&](DownloadEnd how) {
    result.end = how;
    // Nothing of use arrived: no partial file (or one that cannot finish) and no facts
    // stay behind to point at it.
    if (FileSize(part) <= 0) RemovePartialFile(path);
    return finish(result);
  };
  for (int retries = 0;; ++retries) {
    const DownloadOutcome outcome = FileDownloader::DownloadFile(job.url, part, options);
    result.status = outcome.status;
    ++result.attempts;
    if (outcome.complete) {
      if (!MakeWhole(path, result.error)) return endUnfinished(DownloadEnd::Failed);
      result.end = DownloadEnd::Completed;
      return finish(result);
    }
    result.error = outcome.error;
    if (outcome.cancelled || cancel.cancelled()) return endUnfinished(DownloadEnd::Cancelled);
    if (outcome.mismatch) RemovePartialFile(path);
    const auto wait = RetryWait(outcome, retries, policy);
    if (!wait) return endUnfinished(DownloadEnd::Failed);
    if (cancel.waitFor(*wait)) return endUnfinished(DownloadEnd::Cancelled);
  }
}

}  // namespace shiliu
