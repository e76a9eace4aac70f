#pragma once

#include <curl/curl.h>

namespace shiliu {

struct ResponseHead;

// Failures of the connection itself that another attempt may get past: a refused or
// dropped connection, a failed name lookup, a TLS handshake that broke off.
bool IsInterruption(CURLcode result);

// A 1xx answer or a redirect that libcurl follows; the real answer comes after it.
bool IsInterim(const ResponseHead& head);

}  // namespace shiliu
