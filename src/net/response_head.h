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
  // Seconds from "Retry-After", given as seconds or as an HTTP date (counted from the
  // moment the line is read; a date in the past waits 0 seconds).
  std::optional<std::int64_t> retryAfterSeconds;
  // The resource's validators, as sent ("\"abc\"", "W/\"abc\"", an HTTP date); empty when
  // not given.
  std::string etag;
  std::string lastModified;
  // "Accept-Ranges: bytes" was given.
  bool acceptsRanges = false;

  // Whether the body arrives compressed ("identity" means it does not).
  bool compressed() const { return !contentEncoding.empty() && contentEncoding != "identity"; }
};

// Reads one header line, without its line end, into head. A status line ("HTTP/1.1 206
// Partial Content") starts a new head; unknown or malformed lines leave it as it is.
void ReadResponseHeaderLine(std::string_view line, ResponseHead& head);

// The wait a Retry-After value asks for at the moment `now` (seconds since the epoch): a
// count of seconds, or an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT", also in the two
// older forms). None when the value is neither.
std::optional<std::int64_t> RetryAfterWait(std::string_view value, std::int64_t now);

}  // namespace shiliu
