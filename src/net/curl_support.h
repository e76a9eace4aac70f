#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace shiliu {

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
// An easy handle that is cleaned up with its owner.
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
// A header list that is freed with its owner.
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// A new easy handle; libcurl is loaded and set up once, on the first call from any
// thread. Null when libcurl cannot provide one.
CurlEasy NewCurlEasy();

// Why NewCurlEasy gave no handle, as one line for the user.
std::string NoCurlEasyReason();

// Settings every transfer shares: only http and https (also for redirects), HTTP/1.1,
// no signals (transfers run on worker threads), and server certificates checked
// against the system's store plus the CA file named by SSL_CERT_FILE when it is set.
void ApplyCommonOptions(CURL* handle);

// The lines as a header list for CURLOPT_HTTPHEADER, in order.
CurlList MakeHeaderList(const std::vector<std::string>& lines);

}  // namespace shiliu
