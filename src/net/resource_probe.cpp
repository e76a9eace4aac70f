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

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  std::string_view line(data, size * count);
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  ReadResponseHeaderLine(line, *static_cast<ResponseHead*>(user));
  return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const CancelSignal*>(user);
  return cancel != nullptr && cancel->cancelled() ? 1 : 0;
}

}  // namespace

ResourceFacts ProbeResource(const std::string& url, const std::vector<std::string>& headerLines,
                            CancelSignal* cancel) {
  ResourceFacts facts;
  const CurlEasy curl = NewCurlEasy();
  if (!curl) return facts;
  ResponseHead head;
  const CurlList headers = MakeHeaderList(DownloadRequestLines(headerLines, std::nullopt));
  CURL* handle = curl.get();
  ApplyCommonOptions(handle);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kProbeTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &head);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, cancel);
  AttachCancelSignal(handle, cancel);
  if (curl_easy_perform(handle) != CURLE_OK) return facts;
  facts.status = head.status;
  if (!head.compressed()) facts.length = head.contentLength;
  facts.contentType = head.contentType;
  return facts;
}

}  // namespace shiliu
