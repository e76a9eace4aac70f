#include "download/job_run.h"

#include <filesystem>

#include "download/download_record.h"
#include "download/partial_file.h"
#include "download/progress_pacer.h"
#include "download/segmented_transfer.h"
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

// Bytes a partial file left in segments holds.
std::int64_t HeldBytes(const ResourceIdentity& identity, const std::vector<Segment>& missing) {
  std::int64_t held = *identity.length;
  for (const Segment& segment : missing) held -= segment.missing();
  return held;
}

}  // namespace

DownloadResult RunDownloadJob(const DownloadJob& job, CancelSignal& cancel,
                              const RetryPolicy& policy,
                              const std::function<void(const DownloadProgressEvent&)>& progress,
                              const SegmentRule& segments) {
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

  auto inSegmentsFromStart = [&segments](const ResourceIdentity& identity) {
    return segments.segments > 1 && identity.length && *identity.length >= segments.minimumBytes;
  };
  // The resource when the size asked below says to fetch it in segments.
  std::optional<ResourceIdentity> segmentable;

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
    if (facts.ok() && facts.acceptsRanges && inSegmentsFromStart(facts.identity())) {
      segmentable = facts.identity();
    }
  }

  // Recorded before the transfer, so that a partial file left by a program that ended
  // meanwhile is found and resumed too (the record finds a name by its partial file).
  recordPath();

  const std::string part = PartPathOf(path);
  if (FileSize(part) >= 0 && !PartialFileContinuable(path)) RemovePartialFile(path);
  const std::vector<Segment> keptSegments = LoadPartSegments(path);
  ResourceIdentity known = LoadPartFacts(path);
  if (!keptSegments.empty() && !known.length) {
    RemovePartialFile(path);
    known = {};
  }
  ProgressPacer pacer(keptSegments.empty() ? std::max<std::int64_t>(FileSize(part), 0)
                                           : HeldBytes(known, keptSegments));
  DownloadResult result = DownloadResult::Ended(DownloadEnd::Failed, path);
  auto endUnfinished = [&](DownloadEnd how) {
    result.end = how;
    // Nothing of use arrived: no partial file (or one that cannot finish) and no facts
    // stay behind to point at it.
    if (FileSize(part) <= 0) RemovePartialFile(path);
    return finish(result);
  };
  auto whenWhole = [&] {
    if (!MakeWhole(path, result.error)) return endUnfinished(DownloadEnd::Failed);
    result.end = DownloadEnd::Completed;
    return finish(result);
  };

  // The result of fetching the missing ranges; none when the partial file turned out to be
  // of no use (removed), for one connection to fetch the file from its start.
  auto inSegments = [&](const ResourceIdentity& identity, std::vector<Segment> missing,
                        bool afterGivenUp = false) -> std::optional<DownloadResult> {
    SegmentedTransfer transfer;
    transfer.url = job.url;
    transfer.headerLines = job.headerLines;
    transfer.path = path;
    transfer.identity = identity;
    transfer.missing = std::move(missing);
    transfer.afterGivenUp = afterGivenUp;
    transfer.extraEnded = segments.giveBackOne;
    if (segments.takeExtra) transfer.connections += segments.takeExtra(segments.segments - 1);
    const SegmentedOutcome fetched =
        FetchInSegments(transfer, cancel, policy, [&](std::int64_t bytes, std::int64_t total) {
          if (auto event = pacer.next(bytes, total)) report(*event);
        });
    result.attempts += fetched.requests;
    result.status = fetched.outcome.status;
    if (fetched.outcome.complete) return whenWhole();
    result.error = fetched.outcome.error;
    if (fetched.outcome.cancelled || cancel.cancelled()) {
      return endUnfinished(DownloadEnd::Cancelled);
    }
    if (!fetched.outcome.mismatch) return endUnfinished(DownloadEnd::Failed);
    RemovePartialFile(path);
    return std::nullopt;
  };
  auto rangesOf = [&segments](const ResourceIdentity& identity) {
    return SegmentPlan::Even(0, *identity.length, segments.segments).unfinished();
  };

  bool segmentsFailed = false;
  if (!keptSegments.empty()) {
    if (auto ended = inSegments(known, keptSegments)) return *ended;
    segmentsFailed = true;
  } else if (segmentable && FileSize(part) <= 0) {
    if (auto ended = inSegments(*segmentable, rangesOf(*segmentable))) return *ended;
    segmentsFailed = true;
  }

  DownloadOptions options;
  options.headerLines = job.headerLines;
  options.cancel = &cancel;
  options.known = segmentsFailed ? ResourceIdentity{} : known;
  options.started = [&](const ResourceIdentity& identity) {
    options.known = identity;
    SavePartFacts(path, identity);
  };
  options.progress = [&](std::int64_t bytes, std::int64_t total) {
    if (auto event = pacer.next(bytes, total)) report(*event);
    return true;
  };
  // The first answer tells whether the file comes in segments.
  std::optional<ResourceIdentity> handedOver;
  if (!segmentsFailed && segments.segments > 1) {
    options.handOver = [&](const ResourceIdentity& identity) {
      if (inSegmentsFromStart(identity)) handedOver = identity;
      return handedOver.has_value();
    };
  }

  for (int retries = 0;;) {
    const DownloadOutcome outcome = FileDownloader::DownloadFile(job.url, part, options);
    result.status = outcome.status;
    ++result.attempts;
    if (outcome.handedOver) {
      options.handOver = nullptr;
      if (auto ended = inSegments(*handedOver, rangesOf(*handedOver), true)) {
        return *ended;
      }
      options.known = {};
      continue;
    }
    if (outcome.complete) return whenWhole();
    result.error = outcome.error;
    if (outcome.cancelled || cancel.cancelled()) return endUnfinished(DownloadEnd::Cancelled);
    if (outcome.mismatch) RemovePartialFile(path);
    const auto wait = RetryWait(outcome, retries++, policy);
    if (!wait) return endUnfinished(DownloadEnd::Failed);
    if (cancel.waitFor(*wait)) return endUnfinished(DownloadEnd::Cancelled);
  }
}

}  // namespace shiliu
