/*
 * Runs one request with default options plus the given header lines and keeps the body only for a
 * 2xx status.
 */
#include "net/url_read.h"

#include "net/web_request.h"

namespace shiliu {

std::string ReadUrlBytes(const std::string& url, const std::string& headerLines) {
  WebRequestOptions options;
  options.extraHeaders = headerLines;
  WebResponse response = WebRequest(url, options);
  if (response.status < 200 || response.status > 299) return {};
  return std::move(response.body);
}

}  // namespace shiliu
