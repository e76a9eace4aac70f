#include "net/file_downloader.h"

#include <chrono>
#include <string_view>
#include <vector>

#include "net/cancel_signal.h"
#include "net/curl_support.h"
#include "net/media_transfer.h"
#include "net/download_request_lines.h"
#include "net/download_target.h"
#include "net/response_head.h"
#include "net/stall_watch.h"
#include "net/transfer_failure.h"

namespace shiliu {
namespace {

using Clock = std::chrono::steady_clock;

// A transfer in which no byte moves for this long has stalled and fails, so that a batch
// does not hang on one dead connection.
constexpr std::chrono::seconds kStallTime(60);
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// What to do with the body of the final answer.
enum class Plan { Undecided, Write, AlreadyComplete, Restart, Refuse, HandOver };

// State of one request for the bytes after the file's current end.
struct Round {
  Round(DownloadTarget& file, const DownloadOptions& options, const ResourceIdentity& knownNow,
        Clock::time_point& reported)
      : target(file),
        progress(options.progress),
        started(options.started),
        handOver(options.handOver),
        cancel(options.cancel),
        known(knownNow),
        lastReport(reported),
        offset(file.size()),
        stallWatch(kStallTime) {}

  DownloadTarget& target;
  const DownloadProgress& progress;
  const std::function<void(const ResourceIdentity&)>& started;
  const std::function<bool(const ResourceIdentity&)>& handOver;
  CancelSignal* cancel;
  const ResourceIdentity& known;
  Clock::time_point& lastReport;
  std::int64_t offset;
  StallWatch stallWatch;
  ResponseHead head;
  Plan plan = Plan::Undecided;
  // Why the answer is refused, or why it does not fit the file (Restart).
  std::string refusal;
  bool cancelled = false;
  bool stalled = false;
};

void Refuse(Round& round, std::string why) {
  round.plan = Plan::Refuse;
  round.refusal = std::move(why);
}

// The answer cannot continue what the file holds; the file has to start over.
void Mismatch(Round& round, std::string why) {
  round.plan = Plan::Restart;
  round.refusal = std::move(why);
}

// The body is written from the file's start: empties the file when it held bytes and
// tells the caller which resource the new bytes come from.
void StartFresh(Round& round) {
  if (round.offset > 0 && !round.target.restart()) {
    Refuse(round, round.target.errorText());
    return;
  }
  round.offset = 0;
  round.plan = Plan::Write;
  if (round.started) round.started(IdentityOf(round.head));
}

// Decides, once the final answer's headers are in, whether its body goes into the file.
void Decide(Round& round) {
  const ResponseHead& head = round.head;
  const ResourceIdentity answered = IdentityOf(head);
  if (head.status == 416) {
    // The range starts past the end: fine when the file already holds the whole resource.
    if (head.rangeTotal == round.offset && !round.known.differsFrom(answered)) {
      round.plan = Plan::AlreadyComplete;
    } else {
      Mismatch(round, "服务器拒绝了续传请求（状态 416），文件大小与服务器上的不符");
    }
  } else if (head.status == 206) {
    if (head.compressed()) {
      Refuse(round, "服务器对续传请求返回了压缩的内容");
    } else if (head.rangeFirst != round.offset) {
      Mismatch(round, "服务器续传的位置与文件不符");
    } else if (round.offset == 0 && round.handOver && head.rangeTotal && round.handOver(answered)) {
      round.plan = Plan::HandOver;
    } else if (round.offset == 0) {
      StartFresh(round);
    } else if (round.known.differsFrom(answered)) {
      Mismatch(round, "服务器上的文件已改变");
    } else {
      round.plan = Plan::Write;
    }
  } else if (head.status == 200 || head.status == 203) {
    // The whole resource instead of the rest (or a changed one, for If-Range): start the
    // file over rather than append a second copy.
    StartFresh(round);
  } else {
    Refuse(round, "服务器返回状态 " + std::to_string(head.status));
  }
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& round = *static_cast<Round*>(user);
  std::string_view line(data, size * count);
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    round.plan = Plan::Undecided;
    ReadResponseHeaderLine(line, round.head);
  } else if (round.plan != Plan::Undecided) {
    // trailer lines after a chunked body
  } else if (!line.empty()) {
    ReadResponseHeaderLine(line, round.head);
  } else if (!IsInterim(round.head)) {
    Decide(round);
    // Ends the transfer before the body.
    if (round.plan == Plan::Refuse || round.plan == Plan::Restart || round.plan == Plan::HandOver) {
      return 0;
    }
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& round = *static_cast<Round*>(user);
  const size_t bytes = size * count;
  if (round.plan != Plan::Write) return bytes;  // e.g. the page that comes with a 416
  if (!round.target.append(std::string_view(data, bytes))) {
    Refuse(round, round.target.errorText());
    return 0;
  }
  return bytes;
}

// The resource's full size as far as the answer tells it.
std::int64_t ExpectedTotal(const Round& round) {
  const ResponseHead& head = round.head;
  if (head.status == 206 && head.rangeTotal) return *head.rangeTotal;
  if (head.compressed() || !head.contentLength) return -1;
  return (head.status == 206 ? round.offset : 0) + *head.contentLength;
}

int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
  auto& round = *static_cast<Round*>(user);
  if (round.cancel != nullptr && round.cancel->cancelled()) {
    round.cancelled = true;
    return 1;
  }
  if (round.stallWatch.stalled(received, sent)) {
    round.stalled = true;
    return 1;
  }
  if (!round.progress || round.plan != Plan::Write) return 0;
  const auto now = Clock::now();
  if (now - round.lastReport < kProgressInterval) return 0;
  round.lastReport = now;
  if (round.progress(round.target.size(), ExpectedTotal(round))) return 0;
  round.cancelled = true;
  return 1;
}

void SetUpRequest(CURL* curl, const std::string& url, Round& round, curl_slist* headers,
                  char* errorBuffer) {
  SetUpMediaTransfer(curl, url, headers, errorBuffer, {OnHeader, OnBody, OnProgress, &round},
                     round.cancel);
  // Lets libcurl decode a gzip or deflate body of a full answer; the header line keeps its
  // place in the request.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
}

}  // namespace

DownloadOutcome FileDownloader::DownloadFile(const std::string& url, const std::string& path,
                                             const DownloadProgress& progress) {
  DownloadOptions options;
  options.progress = progress;
  return DownloadFile(url, path, options);
}

DownloadOutcome FileDownloader::DownloadFile(const std::string& url, const std::string& path,
                                             const DownloadOptions& options) {
  const DownloadProgress& progress = options.progress;
  DownloadOutcome outcome;
  const CurlEasy curl = NewCurlEasy();
  if (!curl) {
    outcome.error = NoCurlEasyReason();
    return outcome;
  }
  DownloadTarget target;
  if (!target.open(path)) {
    outcome.error = target.errorText();
    return outcome;
  }

  Clock::time_point lastReport{};
  char errorBuffer[CURL_ERROR_SIZE];
  ResourceIdentity known = options.known;
  bool restarted = false;
  while (true) {
    Round round(target, options, known, lastReport);
    std::optional<RangeRequest> range;
    range.emplace().first = round.offset;
    if (round.offset > 0) range->ifRange = known.rangeValidator();
    const CurlList headers = MakeHeaderList(DownloadRequestLines(options.headerLines, range));
    errorBuffer[0] = '\0';
    SetUpRequest(curl.get(), url, round, headers.get(), errorBuffer);
    const std::int64_t before = target.written();
    const CURLcode result = curl_easy_perform(curl.get());
    outcome.status = round.head.status;
    outcome.retryAfterSeconds = round.head.retryAfterSeconds;
    if (round.plan == Plan::Write && round.offset == 0) known = IdentityOf(round.head);

    if (round.plan == Plan::HandOver) {
      outcome.handedOver = true;
    } else if (round.cancelled || (options.cancel != nullptr && options.cancel->cancelled())) {
      outcome.cancelled = true;
      outcome.error = "已取消";
    } else if (round.stalled) {
      outcome.interrupted = true;
      outcome.error = "下载超时：服务器长时间没有发送数据";
    } else if (round.plan == Plan::Restart) {
      // Once from zero; a server that answers a fresh request wrongly too cannot be helped.
      if (!restarted && round.offset > 0) {
        restarted = true;
        known = {};
        if (target.restart()) continue;
        outcome.error = target.errorText();
      } else {
        outcome.mismatch = true;
        outcome.error = round.refusal + "，从头下载也不符";
      }
    } else if (!round.refusal.empty()) {
      outcome.error = round.refusal;
    } else if (result != CURLE_OK) {
      outcome.interrupted = IsInterruption(result);
      outcome.error = std::string("下载失败：") +
                      (errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result));
    } else if (round.plan == Plan::AlreadyComplete) {
      outcome.complete = true;
    } else if (round.plan != Plan::Write) {
      outcome.error = "服务器没有返回内容";
    } else if (round.head.status == 206 && round.head.rangeTotal &&
               target.size() < *round.head.rangeTotal) {
      // The server sent only part of the rest; ask again while it keeps sending more.
      if (target.written() > before) continue;
      outcome.interrupted = true;
      outcome.error = "服务器只返回了部分内容";
    } else {
      outcome.complete = true;
    }
    break;
  }

  if (!target.close(outcome.complete)) {
    if (outcome.complete) outcome.error = target.errorText();
    outcome.complete = false;
  }
  outcome.bytesWritten = target.written();
  if (outcome.complete && progress) progress(target.size(), target.size());
  return outcome;
}

}  // namespace shiliu
