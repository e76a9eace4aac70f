#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shiliu {

// How one download ended.
struct DownloadOutcome {
  // The file now holds the complete resource.
  bool complete = false;
  // Bytes this call added to the file (counted from the start when the server sent the
  // whole resource again and the file was restarted).
  std::int64_t bytesWritten = 0;
  // HTTP status of the last answer, 0 when none came.
  int status = 0;
  // Why the download is not complete, for the user; empty when it is.
  std::string error;
  // The caller cancelled it (progress callback or CancelSignal).
  bool cancelled = false;
  // The transfer broke off in a way that may pass: the connection dropped or timed out,
  // or the server stopped sending before the end. Another attempt may resume it.
  bool interrupted = false;
  // The server's answers could not be made to fit the file even after starting it anew:
  // what the file holds is of no use to a later call.
  bool mismatch = false;
  // The caller took the transfer over on seeing the answer's head (DownloadOptions::
  // handOver); nothing was written.
  bool handedOver = false;
  // The wait the server asked for with Retry-After, in seconds.
  std::optional<std::int64_t> retryAfterSeconds;
};

}  // namespace shiliu
