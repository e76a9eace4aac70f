#pragma once

#include <string>

namespace shiliu {

// Reads the body of an http or https address by a plain GET (redirects followed,
// certificates checked, the usual time-outs). Empty bytes when the request fails or the
// server answers anything but success (2xx), so an error page is never taken for data.
// `headerLines` ("Name: value" joined by CR LF) are sent besides the default headers,
// replacing a default line of the same name.
std::string ReadUrlBytes(const std::string& url, const std::string& headerLines = {});

}  // namespace shiliu
