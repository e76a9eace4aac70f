#pragma once

#include <string>

#include "net/web_response.h"

namespace shiliu {

// One request of the Douyin routes (share links and their redirects, video and
// collection pages): a GET with kDouyinUserAgentLine that returns a redirect itself
// instead of following it. `cookie` is the stored Douyin cookie as the run has merged it
// so far; it is sent, and the cookies the answer sets are merged into it, only when the
// address is a Douyin host or the host of `site` (the "抖音站点" setting, see
// CookieSiteOf). Any other host gets no Cookie header and cannot change the cookie.
WebResponse DouyinRequest(const std::string& address, std::string& cookie, const std::string& site);

}  // namespace shiliu
