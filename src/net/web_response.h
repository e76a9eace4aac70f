#pragma once

#include <string>

namespace shiliu {

// What one WebRequest brought back. A failed exchange (no answer, time-out, TLS failure)
// leaves body and headers empty and status 0; an error or redirect answer is returned
// like any other.
struct WebResponse {
  // The response body as received, bytes without any character conversion.
  std::string body;
  // The header lines of the final response, each ended by CR LF, without the status line.
  std::string headers;
  // The HTTP status code, 0 when no response came.
  int status = 0;
  // The cookies the response set as a cookie text, or, when they were merged into the
  // request's cookie, the merged cookie text.
  std::string returnedCookies;
};

}  // namespace shiliu
