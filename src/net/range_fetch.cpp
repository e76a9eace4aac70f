/*
 * Fetches one byte range of a resource and hands its body to a sink. OnHeader gathers each
 * response head into Fetch and, at the blank line ending a final head, Decide picks Write,
 * Mismatch or Refuse; OnBody passes only a Write answer's body to the sink; OnProgress ends the
 * transfer on cancel or stall. FetchRange then maps these flags, checked in a fixed order, onto a
 * DownloadOutcome.
 */
#include "net/range_fetch.h"

#include <chrono>

#include "net/cancel_signal.h"
#include "net/curl_support.h"
#include "net/media_transfer.h"
#include "net/response_head.h"
#include "net/stall_watch.h"
#include "net/transfer_failure.h"

namespace shiliu {
namespace {

// As for whole files: a connection on which no byte moves for this long has stalled.
constexpr std::chrono::seconds kStallTime(60);

enum class Plan { Undecided, Write, Mismatch, Refuse };

struct Fetch {
  Fetch(const RangeRequest& asked, const ResourceIdentity& resource, CancelSignal* signal,
        const RangeSink& into)
      : range(asked), known(resource), cancel(signal), sink(into), stallWatch(kStallTime) {}

  const RangeRequest& range;
  const ResourceIdentity& known;
  CancelSignal* cancel;
  const RangeSink& sink;
  StallWatch stallWatch;
  ResponseHead head;
  Plan plan = Plan::Undecided;
  bool enough = false;
  bool writeFailed = false;
  bool cancelled = false;
  bool stalled = false;
};

void Decide(Fetch& fetch) {
  const ResponseHead& head = fetch.head;
  if (head.status == 206 && !head.compressed() && head.rangeFirst == fetch.range.first &&
      !fetch.known.differsFrom(IdentityOf(head))) {
    fetch.plan = Plan::Write;
  } else if (head.status == 200 || head.status == 203 || head.status == 206 || head.status == 416) {
    // A success or 416 answer that fails the test above is a mismatch rather than a plain refusal.
    fetch.plan = Plan::Mismatch;
  } else {
    fetch.plan = Plan::Refuse;
  }
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& fetch = *static_cast<Fetch*>(user);
  std::string_view line(data, size * count);
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new status line begins a new head, after a redirect or an interim answer, so the earlier
    // decision is dropped.
    fetch.plan = Plan::Undecided;
    ReadResponseHeaderLine(line, fetch.head);
  } else if (fetch.plan != Plan::Undecided) {
    // trailer lines after a chunked body
  } else if (!line.empty()) {
    ReadResponseHeaderLine(line, fetch.head);
  } else if (!IsInterim(fetch.head)) {
    Decide(fetch);
    // Returning fewer bytes than given makes libcurl abort with a write error; the plan set here
    // explains that error afterwards.
    if (fetch.plan != Plan::Write) return 0;  // ends the transfer before the body
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& fetch = *static_cast<Fetch*>(user);
  const size_t bytes = size * count;
  if (fetch.plan != Plan::Write) return bytes;
  const std::optional<size_t> kept = fetch.sink(std::string_view(data, bytes));
  if (!kept) {
    fetch.writeFailed = true;
    return 0;
  }
  // A sink that keeps fewer bytes than given has enough: if it keeps 36 of a 64-byte piece, the
  // transfer aborts here and FetchRange counts it complete.
  if (*kept < bytes) {
    fetch.enough = true;
    return 0;
  }
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
  auto& fetch = *static_cast<Fetch*>(user);
  if (fetch.cancel != nullptr && fetch.cancel->cancelled()) {
    fetch.cancelled = true;
    return 1;
  }
  if (fetch.stallWatch.stalled(received, sent)) {
    fetch.stalled = true;
    return 1;
  }
  return 0;
}

void SetUpRequest(CURL* curl, const std::string& url, Fetch& fetch, curl_slist* headers,
                  char* errorBuffer) {
  SetUpMediaTransfer(curl, url, headers, errorBuffer, {OnHeader, OnBody, OnProgress, &fetch},
                     fetch.cancel);
}

}  // namespace

DownloadOutcome FetchRange(const std::string& url, const std::vector<std::string>& headerLines,
                           const RangeRequest& range, const ResourceIdentity& known,
                           CancelSignal* cancel, const RangeSink& sink) {
  DownloadOutcome outcome;
  const CurlEasy curl = NewCurlEasy();
  if (!curl) {
    outcome.error = NoCurlEasyReason();
    return outcome;
  }
  Fetch fetch(range, known, cancel, sink);
  char errorBuffer[CURL_ERROR_SIZE];
  // An empty buffer after the transfer means libcurl left no reason, so curl_easy_strerror is used
  // instead.
  errorBuffer[0] = '\0';
  const CurlList headers = MakeHeaderList(DownloadRequestLines(headerLines, range));
  SetUpRequest(curl.get(), url, fetch, headers.get(), errorBuffer);
  const CURLcode result = curl_easy_perform(curl.get());
  outcome.status = fetch.head.status;
  outcome.retryAfterSeconds = fetch.head.retryAfterSeconds;
  // Also reads the signal itself, catching a cancel after the last progress call.
  if (fetch.cancelled || (cancel != nullptr && cancel->cancelled())) {
    outcome.cancelled = true;
    outcome.error = "已取消";
  } else if (fetch.stalled) {
    outcome.interrupted = true;
    outcome.error = "下载超时：服务器长时间没有发送数据";
  } else if (fetch.plan == Plan::Mismatch) {
    outcome.mismatch = true;
    outcome.error = "服务器没有按分段返回内容";
  } else if (fetch.plan == Plan::Refuse) {
    outcome.error = "服务器返回状态 " + std::to_string(fetch.head.status);
  } else if (fetch.writeFailed) {
    outcome.error = "写入文件失败";
  } else if (fetch.enough || (result == CURLE_OK && fetch.plan == Plan::Write)) {
    outcome.complete = true;
  } else if (result != CURLE_OK) {
    outcome.interrupted = IsInterruption(result);
    outcome.error = std::string("下载失败：") +
                    (errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result));
  } else {
    outcome.error = "服务器没有返回内容";
  }
  return outcome;
}

}  // namespace shiliu
