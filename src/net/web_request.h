#pragma once

#include <string>

#include "net/web_request_options.h"
#include "net/web_response.h"

namespace shiliu {

// Performs one synchronous HTTP or HTTPS exchange on the calling thread and returns the
// raw body, the response headers, the status and the cookies the response set. Never
// throws and shows nothing: failure is an empty body with status 0. Server certificates
// are checked. Calls on different threads share nothing.
//
// The request carries, in this order: the "Cookie" header when options.cookie is set,
// then the header lines of options.extraHeaders completed with the defaults, plus the
// host line (and for a body its length) that HTTP itself needs.
WebResponse WebRequest(const std::string& address, const WebRequestOptions& options = {});

}  // namespace shiliu
