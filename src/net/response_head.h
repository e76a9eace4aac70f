#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shiliu {

// The parts of a response's header block that decide what a download does with the body.
struct ResponseHead {
  int status = 0;
  bool hasLocation = false;
  // Lower case; empty when the body is not encoded.
  std::string contentEncoding;
  std::optional<std::int64_t> contentLength;
  // From "Content-Range: bytes first-last/total"; a 416 answer says "bytes */total", and
  // an unknown total is "*".
  std::optional<std::int64_t> rangeFirst;
  std::optional<std::int64_t> rangeLast;
  std::optional<std::int64_t> rangeTotal;
  // The media type of Content-Type, lower case, without parameters ("image/webp").
  std::string contentType;
  // Seconds from "Retry-After: <seconds>"; an HTTP date is not read.
  std::optional<std::int64_t> retryAfterSeconds;

  // Whether the body arrives compressed ("identity" means it does not).
  bool compressed() const { return !contentEncoding.empty() && contentEncoding != "identity"; }
};

// Reads one header line, without its line end, into head. A status line ("HTTP/1.1 206
// Partial Content") starts a new head; unknown or malformed lines leave it as it is.
void ReadResponseHeaderLine(std::string_view line, ResponseHead& head);

}  // namespace shiliu
