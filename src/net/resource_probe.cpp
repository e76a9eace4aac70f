#include "net/resource_probe.h"

#include <string_view>

#include "net/cancel_signal.h"
#include "net/curl_support.h"
#include "net/download_request_lines.h"
#include "net/response_head.h"

namespace shiliu {
namespace {

constexpr long kProbeTimeoutSeconds = 15;
constexpr long kMaxRedirects = 10;
// The first byte's answer may carry a little more than asked for; anything past this
// ends the request, since only its head matters.
constexpr size_t kMostBodyBytes = 64 * 1024;

struct Probe {
  ResponseHead head;
  size_t bodyBytes = 0;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  std::string_view line(data, size * count);
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  ReadResponseHeaderLine(line, static_cast<Probe*>(user)->head);
  return size * count;
}

size_t OnBody(char*, size_t size, size_t count, void* user) {
  auto& probe = *static_cast<Probe*>(user);
  probe.bodyBytes += size * count;
  return probe.bodyBytes > kMostBodyBytes ? 0 : size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const CancelSignal*>(user);
  return cancel != nullptr && cancel->cancelled() ? 1 : 0;
}

// One request: a HEAD, or a GET of the first byte; the head of its final answer, when
// one came.
std::optional<ResponseHead> Ask(const std::string& url, const std::vector<std::string>& headerLines,
                                bool firstByte, CancelSignal* cancel) {
  const CurlEasy curl = NewCurlEasy();
  if (!curl) return std::nullopt;
  Probe probe;
  const std::optional<RangeRequest> range =
      firstByte ? std::optional<RangeRequest>(RangeRequest{0, 0, ""}) : std::nullopt;
  const CurlList headers = MakeHeaderList(DownloadRequestLines(headerLines, range));
  CURL* handle = curl.get();
  ApplyCommonOptions(handle);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_NOBODY, firstByte ? 0L : 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kProbeTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &probe);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &probe);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, cancel);
  AttachCancelSignal(handle, cancel);
  const CURLcode result = curl_easy_perform(handle);
  // A first-byte request that ends because its body ran long still told its head.
  if (result != CURLE_OK && !(firstByte && result == CURLE_WRITE_ERROR)) return std::nullopt;
  return probe.head;
}

ResourceFacts FactsOf(const ResponseHead& head) {
  ResourceFacts facts;
  facts.status = head.status;
  facts.length = IdentityOf(head).length;
  facts.contentType = head.contentType;
  facts.etag = head.etag;
  facts.lastModified = head.lastModified;
  facts.acceptsRanges = head.status == 206 || head.acceptsRanges;
  return facts;
}

}  // namespace

ResourceFacts ProbeResource(const std::string& url, const std::vector<std::string>& headerLines,
                            CancelSignal* cancel) {
  ResourceFacts facts;
  if (const auto head = Ask(url, headerLines, false, cancel)) facts = FactsOf(*head);
  const bool cancelled = cancel != nullptr && cancel->cancelled();
  if (cancelled || (facts.ok() && facts.length)) return facts;
  const auto firstByte = Ask(url, headerLines, true, cancel);
  if (!firstByte) return facts;
  ResourceFacts answered = FactsOf(*firstByte);
  // A 200 to the first-byte request carries the whole body, cut off above: its length
  // still counts only when given and uncompressed, as IdentityOf reads it.
  if (answered.ok()) return answered;
  return facts.status != 0 ? facts : answered;
}

}  // namespace shiliu
