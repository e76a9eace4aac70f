/*
 * Makes a key for a piece of work from its URL: the first of three ID query parameters found, as
 * "name:value", otherwise a 64-bit FNV-1a hash of the whole URL as "url:" and 16 hex digits.
 */
#include "download/work_key.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace shiliu {
namespace {

// The value of a query parameter, when it is made of letters, digits, "_" and "-" only.
std::string Parameter(std::string_view url, std::string_view name) {
  // Only the text after the first "?" and before any "#" is searched, split into pairs on "&".
  const auto query = url.find('?');
  if (query == std::string_view::npos) return {};
  std::string_view rest = url.substr(query + 1);
  rest = rest.substr(0, rest.find('#'));
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    // The size check and the "=" test keep a longer name such as "video_id2" from matching and
    // skip an empty value.
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
      const std::string_view value = pair.substr(name.size() + 1);
      for (char c : value) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        // A value with any other character, percent-encoded ones included, ends the search for
        // this name, so the next name or the hash is used.
        if (!plain) return {};
      }
      return std::string(value);
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return {};
}

}  // namespace

std::string WorkKeyForAddress(const std::string& url) {
  // Names are tried in this order, so a URL with both item_id and aweme_id is keyed on item_id.
  for (std::string_view name : {"video_id", "item_id", "aweme_id"}) {
    const std::string value = Parameter(url, name);
    if (!value.empty()) return std::string(name) + ":" + value;
  }
  // FNV-1a, 64 bits.
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : url) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char text[24];
  // %016llx pads to 16 hex digits; with "url:" and the terminator that is 21 bytes, within the
  // 24-byte buffer.
  std::snprintf(text, sizeof(text), "url:%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace shiliu
