#include "video/douyin_request.h"

#include "links/site_hosts.h"
#include "net/web_request.h"
#include "video/douyin_extraction.h"

namespace shiliu {

WebResponse DouyinRequest(const std::string& address, std::string& cookie,
                          const std::string& site) {
  WebRequestOptions options;
  if (CookieSiteOf(address, {.douyin = site}) == CookieSite::kDouyin) options.cookie = &cookie;
  options.extraHeaders = std::string(kDouyinUserAgentLine);
  options.noRedirect = true;
  return WebRequest(address, options);
}

}  // namespace shiliu
