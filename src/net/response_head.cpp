/*
 * Parses response header lines one at a time into a ResponseHead, which a status line resets so
 * that only the last answer after redirects or interim replies is kept. Numbers go through
 * ParseCount, Content-Range through ReadContentRange, and Retry-After is turned into a wait
 * counted from the current clock.
 */
#include "net/response_head.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

#include "net/http_date.h"

#include "net/header_text.h"

namespace shiliu {
namespace {

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// A whole, non-negative decimal number and nothing else.
std::optional<std::int64_t> ParseCount(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit and fails on overflow, so "12x", " 12" and values past
  // int64 give none; the sign check drops "-5".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

void ReadContentRange(std::string_view value, ResponseHead& head) {
  if (!StartsWithNoCase(value, "bytes ")) return;
  value.remove_prefix(6);
  const auto slash = value.find('/');
  if (slash == std::string_view::npos) return;
  const std::string_view span = value.substr(0, slash);
  const std::string_view total = value.substr(slash + 1);
  // "bytes 0-99/1000" gives first 0, last 99 and total 1000; a "*" total leaves the total unknown.
  head.rangeTotal = total == "*" ? std::nullopt : ParseCount(total);
  const auto dash = span.find('-');
  if (dash == std::string_view::npos) return;  // "*" of a 416 answer
  head.rangeFirst = ParseCount(span.substr(0, dash));
  head.rangeLast = ParseCount(span.substr(dash + 1));
}

}  // namespace

std::optional<std::int64_t> RetryAfterWait(std::string_view value, std::int64_t now) {
  const std::string trimmed = TrimSpaces(value);
  if (const auto seconds = ParseCount(trimmed)) return seconds;
  const auto when = ParseHttpDate(trimmed);
  if (!when) return std::nullopt;
  // A date 30 seconds ahead of now waits 30; one already past waits 0 rather than a negative
  // count.
  return std::max<std::int64_t>(*when - now, 0);
}

void ReadResponseHeaderLine(std::string_view line, ResponseHead& head) {
  if (line.starts_with("HTTP/")) {
    head = {};
    const auto space = line.find(' ');
    if (space != std::string_view::npos) {
      // Takes the three characters after the first space: "HTTP/1.1 206 Partial Content" gives
      // 206; an unreadable code leaves status 0.
      head.status = static_cast<int>(ParseCount(line.substr(space + 1, 3)).value_or(0));
    }
    return;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string name = TrimSpaces(line.substr(0, colon));
  const std::string value = TrimSpaces(line.substr(colon + 1));
  auto is = [&](std::string_view wanted) {
    // Equal length plus a case-free prefix match makes this a case-free equality, so
    // "content-length" matches but "Content-Length-X" does not.
    return name.size() == wanted.size() && StartsWithNoCase(name, wanted);
  };
  if (is("Location")) {
    head.hasLocation = !value.empty();
  } else if (is("Content-Encoding")) {
    head.contentEncoding = LowerCase(value);
  } else if (is("Content-Length")) {
    head.contentLength = ParseCount(value);
  } else if (is("Content-Range")) {
    ReadContentRange(value, head);
  } else if (is("Content-Type")) {
    head.contentType = LowerCase(TrimSpaces(std::string_view(value).substr(0, value.find(';'))));
  } else if (is("Retry-After")) {
    head.retryAfterSeconds = RetryAfterWait(value, static_cast<std::int64_t>(std::time(nullptr)));
  } else if (is("ETag")) {
    head.etag = value;
  } else if (is("Last-Modified")) {
    head.lastModified = value;
  } else if (is("Accept-Ranges")) {
    head.acceptsRanges = LowerCase(value) == "bytes";
  }
}

}  // namespace shiliu
