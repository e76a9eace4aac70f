#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/download_outcome.h"

namespace shiliu {

// Told of a running download's progress at most about ten times a second: the bytes the
// file holds so far and the resource's full size (-1 when unknown). Returning false
// cancels the download; what arrived so far stays in the file.
using DownloadProgress = std::function<bool(std::int64_t bytesSoFar, std::int64_t total)>;

class CancelSignal;

// How a download is made beyond its address and file.
struct DownloadOptions {
  DownloadProgress progress;
  // Extra request header lines ("Referer: ...", "Cookie: ..."). A line replaces the
  // default line of the same name; a Range line is ignored (the file decides the range).
  // Their values never appear in any outcome text.
  std::vector<std::string> headerLines;
  // When given, cancelling it ends the transfer at once (see CancelSignal).
  CancelSignal* cancel = nullptr;
};

// Stores web resources (videos, cover pictures, music) into files.
class FileDownloader {
 public:
  // Downloads url into the file at path (UTF-8), continuing what the file already holds:
  // the request asks for the bytes after the file's current size and appends them.
  // Redirects are followed and certificates checked. Only a successful answer is written:
  // a full answer (200) to a continued request restarts the file, an answer that says the
  // range lies past the end of a file holding the whole resource (416) counts as
  // complete, and a compressed body is stored decoded or not at all. On failure the bytes
  // received so far stay, so a later call continues them, but a file that this call
  // created and that received nothing is removed. A missing folder creates nothing.
  // Blocks until the transfer ends; calls on different threads share nothing.
  static DownloadOutcome DownloadFile(const std::string& url, const std::string& path,
                                      const DownloadProgress& progress = {});
  static DownloadOutcome DownloadFile(const std::string& url, const std::string& path,
                                      const DownloadOptions& options);
};

}  // namespace shiliu
