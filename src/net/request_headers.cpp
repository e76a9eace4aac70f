/*
 * Turns a caller's CR LF header text into the fields a request sends. AddDefaultHeaders and
 * NormaliseHeaderNames each return rewritten text, StripCookiePrefix cleans a cookie text, and
 * HeaderFieldsToSend finally splits, trims and checks each line, so a malformed line that gets
 * through the earlier steps is dropped there. None of the functions keeps state between calls.
 */
#include "net/request_headers.h"

#include <algorithm>
#include <cctype>

#include "net/header_text.h"

namespace shiliu {
namespace {

// Token characters of a header name; anything else would make the field malformed.
bool IsNameChar(unsigned char c) {
  // For example "X-Token" passes, while a name holding a space, "(" or "@" does not.
  return std::isalnum(c) ||
         std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Control characters other than tab in a value could end the field early or split it.
bool IsValueChar(unsigned char c) { return c == '\t' || (c >= 0x20 && c != 0x7f); }

}  // namespace

std::string AddDefaultHeaders(std::string_view headers, std::string_view address, bool isPost) {
  struct Default {
    std::string_view name;
    std::string value;
  };
  const Default defaults[] = {
      {"Accept", "*/*"},
      {"Referer", std::string(address)},
      {"Accept-Language", "zh-cn"},
      {"User-Agent", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"},
  };
  std::string text(headers);
  // The lookup runs on the caller's text rather than on the growing copy; because the colon is
  // part of the search, a line "Accept-Language: en" does not count as naming "Accept".
  auto addMissing = [&](std::string_view name, const std::string& value) {
    if (FindNoCase(headers, std::string(name) + ":") != std::string_view::npos) return;
    text += "\r\n";
    text += name;
    text += ": " + value;
  };
  for (const auto& entry : defaults) addMissing(entry.name, entry.value);
  if (isPost) addMissing("Content-Type", "application/x-www-form-urlencoded");
  return text;
}

std::string NormaliseHeaderNames(std::string_view headers) {
  std::string text;
  for (auto& line : SplitHeaderLines(headers)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    bool pieceStart = true;
    for (size_t i = 0; i < colon; ++i) {
      if (pieceStart) {
        line[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
      }
      // This is set only after the current character is handled, so the character following each
      // "-" is raised: "content-type" becomes "Content-Type", and other letters keep their case.
      pieceStart = line[i] == '-';
    }
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

std::string StripCookiePrefix(std::string_view cookie) {
  constexpr std::string_view kPrefix = "cookie:";
  std::string text;
  size_t start = 0;
  // Each pass copies the text up to the next match and skips the prefix: "cookie:a=1; Cookie:b=2"
  // gives "a=1; b=2".
  for (auto hit = FindNoCase(cookie, kPrefix); hit != std::string_view::npos;
       hit = FindNoCase(cookie, kPrefix, start)) {
    text += cookie.substr(start, hit - start);
    start = hit + kPrefix.size();
  }
  text += cookie.substr(start);
  return text;
}

std::vector<std::string> HeaderFieldsToSend(std::string_view headers) {
  std::vector<std::string> fields;
  for (const auto& line : SplitHeaderLines(headers)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = TrimSpaces(std::string_view(line).substr(0, colon));
    const std::string value = TrimSpaces(std::string_view(line).substr(colon + 1));
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameChar)) continue;
    if (!std::all_of(value.begin(), value.end(), IsValueChar)) continue;
    if (name == "Connection" && value == "keep-alive") continue;
    fields.push_back(name + ": " + value);
  }
  return fields;
}

}  // namespace shiliu
