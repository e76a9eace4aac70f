/*
 * Classifies libcurl results and response heads for a caller deciding whether to retry or to wait
 * for a later answer.
 */
#include "net/transfer_failure.h"

#include "net/response_head.h"

namespace shiliu {

bool IsInterruption(CURLcode result) {
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2_STREAM:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return true;
    default:
      return false;
  }
}

bool IsInterim(const ResponseHead& head) {
  // A 304 is a final answer, and a 3xx without Location is not followed.
  return head.status / 100 == 1 ||
         (head.status / 100 == 3 && head.status != 304 && head.hasLocation);
}

}  // namespace shiliu
