#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/download_outcome.h"
#include "net/resource_identity.h"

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
  // The resource the file's bytes came from, as far as known (from an earlier run). A
  // continued request carries its validator as If-Range, and an answer that describes
  // another resource (another length or validator) restarts the file from zero.
  ResourceIdentity known;
  // Called whenever the file starts from zero, before its first byte is written, with
  // what the answer says of the resource; the caller keeps it for a later resume.
  std::function<void(const ResourceIdentity&)> started;
  // Asked when the answer to a request from the file's start is a range answer that gives
  // the resource's length, with what it says of the resource: true ends the transfer
  // before its body, with handedOver set and nothing written, so that the caller fetches
  // the resource another way (in several ranges at once).
  std::function<bool(const ResourceIdentity&)> handOver;
};

// Stores web resources (videos, cover pictures, music) into files.
class FileDownloader {
 public:
  // Downloads url into the file at path (UTF-8), continuing what the file already holds:
  // the request asks for the bytes after the file's current size and appends them.
  // Redirects are followed and certificates checked. Only a successful answer is written:
  // a full answer (200) to a continued request restarts the file, an answer that says the
  // range lies past the end of a file holding the whole resource (416) counts as
  // complete, and a compressed body is stored decoded or not at all. A continued answer
  // that cannot belong to the file (a 206 for another offset, a 416 for another size, a
  // resource of another length or validator) restarts the file from zero once; when the
  // fresh request goes wrong the same way, the call fails and says why (mismatch is set).
  // On failure the bytes received so far stay, so a later call continues them, but a
  // file that this call created and that received nothing is removed. A missing folder
  // creates nothing.
  // Blocks until the transfer ends; calls on different threads share nothing.
  static DownloadOutcome DownloadFile(const std::string& url, const std::string& path,
                                      const DownloadProgress& progress = {});
  static DownloadOutcome DownloadFile(const std::string& url, const std::string& path,
                                      const DownloadOptions& options);
};

}  // namespace shiliu
