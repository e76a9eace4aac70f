#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shiliu {

// Request signing of Bilibili's web interfaces ("WBI"). The nav answer carries two
// rotating keys disguised as picture addresses; a fixed shuffle of their 64 characters
// gives the 32-character mixin key. A signed query adds "wts" (Unix seconds) and
// "w_rid", the MD5 (lower-case hex) of the sorted, encoded query followed by the mixin key.

// The two keys of one day.
struct WbiKeys {
  std::string imgKey;
  std::string subKey;
  bool empty() const { return imgKey.empty() || subKey.empty(); }
};

// The key in a nav picture address: its file name without extension
// ("https://i0.hdslb.com/bfs/wbi/7cd0…077c.png" gives "7cd0…077c").
std::string WbiKeyFromAddress(std::string_view address);

// The mixin key of `keys`: the first 32 characters of imgKey + subKey reordered by the
// public shuffle table. Empty when the keys are shorter than 64 characters together.
std::string WbiMixinKey(const WbiKeys& keys);

// Percent-encodes one query name or value the way the signature expects: letters, digits
// and "-_.~" stay, everything else (space included) becomes "%XX" in upper case.
std::string WbiEncode(std::string_view text);

// The signed query for `params` (names and values unencoded): "wts" is added, the pairs
// are sorted by name, the characters !'()* are removed from every value, each part is
// encoded with WbiEncode, and "&w_rid=<md5>" is appended.
std::string WbiSignedQuery(std::vector<std::pair<std::string, std::string>> params,
                           const std::string& mixinKey, std::int64_t wts);

}  // namespace shiliu
