#pragma once

#include <curl/curl.h>

#include <string>

namespace shiliu {

class CancelSignal;

// What a media transfer tells its owner: each header line, each piece of the body and
// its progress, all handed `user`.
struct MediaTransferCallbacks {
  curl_write_callback header = nullptr;
  curl_write_callback body = nullptr;
  curl_xferinfo_callback progress = nullptr;
  void* user = nullptr;
};

// Sets up a GET for media, the same for a whole file and for one range of it: the common
// options, the address and header lines, redirects followed (up to 10), 30 seconds to
// connect, libcurl's reason for a failure in errorBuffer, the callbacks, and cancel
// ending the transfer at once.
void SetUpMediaTransfer(CURL* curl, const std::string& url, curl_slist* headers,
                        char* errorBuffer, const MediaTransferCallbacks& callbacks,
                        CancelSignal* cancel);

}  // namespace shiliu
