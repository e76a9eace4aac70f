#pragma once

#include <string>

namespace shiliu {

// Reads the body of an http or https address by a plain GET (redirects followed,
// certificates checked, the usual time-outs). Empty bytes when the request fails or the
// server answers anything but success (2xx), so an error page is never taken for data.
std::string ReadUrlBytes(const std::string& url);

}  // namespace shiliu
