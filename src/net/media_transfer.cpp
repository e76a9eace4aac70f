/*
 * Configures a libcurl easy handle for one media GET; the one object passed as user reaches the
 * header, body and progress callbacks alike.
 */
#include "net/media_transfer.h"

#include "net/cancel_signal.h"
#include "net/curl_support.h"

namespace shiliu {
namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kMaxRedirects = 10;

}  // namespace

void SetUpMediaTransfer(CURL* curl, const std::string& url, curl_slist* headers,
                        char* errorBuffer, const MediaTransferCallbacks& callbacks,
                        CancelSignal* cancel) {
  ApplyCommonOptions(curl);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  // libcurl keeps the pointers to errorBuffer and the header list, so both must outlive
  // curl_easy_perform.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, callbacks.header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, callbacks.user);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, callbacks.body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, callbacks.user);
  // Progress must be switched on, or libcurl never calls the transfer-info callback.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, callbacks.progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, callbacks.user);
  AttachCancelSignal(curl, cancel);
}

}  // namespace shiliu
