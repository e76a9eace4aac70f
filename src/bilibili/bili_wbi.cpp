/*
 * Builds WBI signatures in steps: WbiKeyFromAddress pulls each key from its nav address,
 * WbiMixinKey shuffles the two into the mixin key, and WbiSignedQuery encodes, sorts and hashes a
 * query with that key. WbiEncode serves the signed query and can encode other values the same way.
 */
#include "bilibili/bili_wbi.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <cctype>

namespace shiliu {
namespace {

// The public shuffle: character i of the mixin key is character kMixinOrder[i] of
// imgKey + subKey.
constexpr std::array<int, 64> kMixinOrder = {
    46, 47, 18, 2,  53, 8,  23, 32, 15, 50, 10, 31, 58, 3,  45, 35, 27, 43, 5,  49, 33, 9,
    42, 19, 29, 28, 14, 39, 12, 38, 41, 13, 37, 48, 7,  16, 24, 55, 40, 61, 26, 17, 0,  1,
    60, 51, 30, 4,  22, 25, 54, 21, 56, 59, 6,  63, 57, 62, 11, 36, 20, 34, 44, 52};
constexpr size_t kMixinKeyLength = 32;

// WbiSignedQuery applies this to values only, never to names, before they are encoded.
std::string WithoutReservedMarks(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c != '!' && c != '\'' && c != '(' && c != ')' && c != '*') out += c;
  }
  return out;
}

}  // namespace

std::string WbiKeyFromAddress(std::string_view address) {
  // With no slash the whole text is the name; with no dot, npos takes the name to its end.
  const size_t slash = address.rfind('/');
  std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
  return std::string(name.substr(0, name.find('.')));
}

std::string WbiMixinKey(const WbiKeys& keys) {
  const std::string joined = keys.imgKey + keys.subKey;
  // Every shuffle index is below 64, so this check keeps joined[kMixinOrder[i]] in bounds; only
  // the first 32 entries are used.
  if (joined.size() < kMixinOrder.size()) return {};
  std::string mixin;
  for (size_t i = 0; i < kMixinKeyLength; ++i) mixin += joined[kMixinOrder[i]];
  return mixin;
}

std::string WbiEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // Example: a space (0x20) gives kHex[2] and kHex[0], "%20"; each byte of a multi-byte UTF-8
      // character is encoded on its own.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string WbiSignedQuery(std::vector<std::pair<std::string, std::string>> params,
                           const std::string& mixinKey, std::int64_t wts) {
  params.emplace_back("wts", std::to_string(wts));
  std::sort(params.begin(), params.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string query;
  for (const auto& [name, value] : params) {
    if (!query.empty()) query += '&';
    query += WbiEncode(name) + '=' + WbiEncode(WithoutReservedMarks(value));
  }
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(query + mixinKey), QCryptographicHash::Md5)
          .toHex();
  return query + "&w_rid=" + digest.toStdString();
}

}  // namespace shiliu
