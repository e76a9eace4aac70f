#include "net/web_request.h"

#include <optional>
#include <string_view>
#include <vector>

#include "net/cookies.h"
#include "net/curl_support.h"
#include "net/header_text.h"
#include "net/request_headers.h"
#include "net/stall_watch.h"

namespace shiliu {
namespace {

constexpr int kDefaultTimeoutSeconds = 15;
constexpr long kMaxRedirects = 10;
// Pages and interface answers are far smaller; a body beyond this ends the exchange as a
// failure instead of letting a misbehaving server fill the memory.
constexpr size_t kMaxBodyBytes = size_t{256} << 20;

constexpr const char* kMethodNames[] = {"GET",     "POST",   "HEAD",  "PUT",
                                        "OPTIONS", "DELETE", "TRACE", "CONNECT"};
constexpr int kPost = 1;
constexpr int kHead = 2;

// What the callbacks collect during one exchange.
struct Exchange {
  std::string body;
  std::vector<std::string> headerLines;
  std::optional<StallWatch> stallWatch;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  if (exchange.body.size() + bytes > kMaxBodyBytes) return 0;
  exchange.body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  std::string_view line(data, size * count);
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  // Each response (a followed redirect, an interim 100, a proxy's tunnel answer) starts
  // with its status line; only the header lines of the last one are kept.
  if (line.starts_with("HTTP/")) {
    exchange.headerLines.clear();
  } else if (!line.empty()) {
    exchange.headerLines.emplace_back(line);
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
  auto& exchange = *static_cast<Exchange*>(user);
  return exchange.stallWatch->stalled(received, sent) ? 1 : 0;
}

// Each thread keeps one handle and resets it before every request, so that the
// requests of one worker reuse open connections; threads never share a handle.
CURL* ThreadHandle() {
  thread_local CurlEasy handle;
  if (handle) {
    curl_easy_reset(handle.get());
  } else {
    handle = NewCurlEasy();
  }
  return handle.get();
}

void ApplyTimeouts(CURL* curl, int timeoutSeconds, Exchange& exchange) {
  if (timeoutSeconds == -1) return;
  const long seconds = timeoutSeconds >= 1 ? timeoutSeconds : kDefaultTimeoutSeconds;
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds);
  // Sending and receiving fail when no byte moves for that long.
  exchange.stallWatch.emplace(std::chrono::seconds(seconds));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
}

void ApplyMethodAndBody(CURL* curl, int method, const std::string& body) {
  if (method == kHead) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    return;
  }
  if (method == kPost) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
  } else if (method != 0 || !body.empty()) {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, kMethodNames[method]);
  }
  if (method == kPost || !body.empty()) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  }
}

void ApplyProxy(CURL* curl, const WebRequestOptions& options) {
  if (options.proxy.empty()) return;
  curl_easy_setopt(curl, CURLOPT_PROXY, options.proxy.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "");  // no bypass list
  if (options.proxyUser.empty()) return;
  if (options.credentialTarget == 0) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, options.proxyUser.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, options.proxyPassword.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
  } else {
    // Basic alone makes libcurl send "Proxy-Authorization: Basic ..." with the first
    // request, also in the tunnel request of an https address, and never to the server.
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, options.proxyUser.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, options.proxyPassword.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
  }
}

// The "Cookie" field for a cookie text. Line breaks are dropped because they would split
// the field (a cookie pasted from elsewhere may end in one).
std::string CookieField(const std::string& cookie) {
  std::string value;
  for (char c : cookie) {
    if (c != '\r' && c != '\n') value += c;
  }
  value = TrimSpaces(value);
  return value.empty() ? "Cookie;" : "Cookie: " + value;
}

// All header lines for libcurl, in the order they go on the wire.
std::vector<std::string> BuildHeaderLines(const std::string& address, int method,
                                          const WebRequestOptions& options) {
  std::string headers = options.extraHeaders;
  if (options.addDefaultHeaders) headers = AddDefaultHeaders(headers, address, method == kPost);
  if (options.normaliseHeaderNames) headers = NormaliseHeaderNames(headers);

  std::vector<std::string> lines;
  if (options.cookie != nullptr) {
    std::string& cookie = *options.cookie;
    if (!cookie.empty() && FindNoCase(cookie, "cookie:") != std::string_view::npos) {
      cookie = StripCookiePrefix(cookie);
    }
    lines.push_back(CookieField(cookie));
  }
  bool hasAccept = false;
  bool hasContentType = false;
  for (auto& field : HeaderFieldsToSend(headers)) {
    hasAccept = hasAccept || StartsWithNoCase(field, "Accept:");
    hasContentType = hasContentType || StartsWithNoCase(field, "Content-Type:");
    // libcurl reads "Name:" with nothing after it as "do not send"; "Name;" sends it empty.
    if (field.ends_with(": ")) field.replace(field.size() - 2, 2, ";");
    lines.push_back(std::move(field));
  }
  // Keep libcurl from adding header fields of its own that the caller did not ask for.
  if (!hasAccept) lines.push_back("Accept:");
  if (!hasContentType) lines.push_back("Content-Type:");
  lines.push_back("Expect:");
  return lines;
}

}  // namespace

WebResponse WebRequest(const std::string& address, const WebRequestOptions& options) {
  WebResponse response;
  CURL* curl = ThreadHandle();
  if (curl == nullptr) return response;

  const int method = options.method >= 0 && options.method <= 7 ? options.method : 0;
  const std::string& body = options.bodyBytes.empty() ? options.bodyText : options.bodyBytes;
  Exchange exchange;
  ApplyCommonOptions(curl);
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  ApplyTimeouts(curl, options.timeoutSeconds, exchange);
  ApplyProxy(curl, options);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.noRedirect ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  ApplyMethodAndBody(curl, method, body);
  const CurlList headerList = MakeHeaderList(BuildHeaderLines(address, method, options));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);

  if (curl_easy_perform(curl) == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.body = std::move(exchange.body);
    for (const auto& line : exchange.headerLines) response.headers += line + "\r\n";
  } else {
    exchange.headerLines.clear();
  }
  // Runs also after a failure, so that the cookie keeps its old items in merged form.
  response.returnedCookies = ExtractSetCookies(exchange.headerLines);
  if (options.mergeCookies && options.cookie != nullptr) {
    MergeCookies(*options.cookie, response.returnedCookies);
    response.returnedCookies = *options.cookie;
  }
  return response;
}

}  // namespace shiliu
