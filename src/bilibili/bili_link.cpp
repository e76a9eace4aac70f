/*
 * Reads a Bilibili video link out of pasted text. The first web address, or else the first word
 * given an https scheme, is split into host and path, and the host decides the kind. A b23.tv path
 * gives a short key to follow, and a bilibili.com path under /bangumi/ or /cheese/ is paid
 * content. /video/<id> gives a bvid or an aid plus the part from "?p=". Anything else leaves the
 * link at its default.
 */
#include "bilibili/bili_link.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "links/site_hosts.h"
#include "links/web_address.h"
#include "text/first_web_address.h"

namespace shiliu {
namespace {

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The first path segment after `prefix` ("/video/"), up to the next "/".
std::string SegmentAfter(const std::string& path, std::string_view prefix) {
  if (!path.starts_with(prefix)) return {};
  const std::string rest = path.substr(prefix.size());
  return rest.substr(0, rest.find('/'));
}

// Fills bvid or aid from "BV1xx411c7mD" or "av170001" (either case of the prefix).
bool ReadVideoId(const std::string& id, BiliLink& link) {
  // The first two characters are lowered to match the prefix, so "BV", "bv" and "Bv" all pass; the
  // rest is checked by kind.
  if (id.size() < 3) return false;
  const std::string prefix = {static_cast<char>(std::tolower(static_cast<unsigned char>(id[0]))),
                              static_cast<char>(std::tolower(static_cast<unsigned char>(id[1])))};
  const std::string rest = id.substr(2);
  if (prefix == "bv") {
    // A bvid needs exactly ten letters or digits after the prefix and is stored with "BV" written
    // in capitals: "bv1xx411c7mD" becomes "BV1xx411c7mD".
    if (rest.size() != 10) return false;
    for (char c : rest) {
      if (!IsAlnum(c)) return false;
    }
    link.bvid = "BV" + rest;
    return true;
  }
  if (prefix == "av") {
    // At most 18 digits keeps stoll inside the int64 range. "av0" fails the check that the id is
    // above zero.
    if (rest.size() > 18) return false;
    for (char c : rest) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    link.aid = std::stoll(rest);
    return link.aid > 0;
  }
  return false;
}

// The part "?p=N" names; 1 when the query names none or no number from 1 up.
int PageNumber(const WebAddress& address) {
  const std::string text = QueryValue(address.query, "p");
  int page = 0;
  // The whole text must be a number of 1 or more: "p=3" gives 3, while "p=0", "p=2x" or no p give
  // 1.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && page >= 1 ? page : 1;
}

}  // namespace

std::string BiliAddressIn(std::string_view text) {
  std::string address = FirstWebAddress(std::string(text));
  if (!address.empty()) return address;
  // A link pasted without its scheme ("www.bilibili.com/video/…", "b23.tv/…").
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  const std::string_view word = text.substr(start, text.find_first_of(" \t\r\n", start) - start);
  return "https://" + std::string(word);
}

BiliLink ReadBiliLink(std::string_view text) {
  BiliLink link;
  const std::optional<WebAddress> address = SplitWebAddress(BiliAddressIn(text));
  if (!address) return link;
  const std::string& host = address->host;
  const std::string& path = address->path;

  if (HostInDomain(host, "b23.tv")) {
    // The key is the first segment after any leading slashes ("/abc/x" gives "abc"); an empty path
    // or one of only slashes gives none.
    const size_t start = path.find_first_not_of('/');
    const std::string key =
        start == std::string::npos ? "" : SegmentAfter(path, path.substr(0, start));
    if (key.empty()) return link;
    // A key may hold only letters, digits, "-" and "_"; any other character leaves the kind at its
    // default.
    for (char c : key) {
      if (!IsAlnum(c) && c != '-' && c != '_') return link;
    }
    link.kind = BiliLink::Kind::kShort;
    link.shortKey = key;
    return link;
  }
  if (!HostInDomain(host, "bilibili.com")) return link;
  if (path.starts_with("/bangumi/") || path.starts_with("/cheese/")) {
    link.kind = BiliLink::Kind::kPaidContent;
    return link;
  }
  if (ReadVideoId(SegmentAfter(path, "/video/"), link)) {
    link.kind = BiliLink::Kind::kVideo;
    // The part is read only for a video link; other links keep the default page.
    link.page = PageNumber(*address);
  }
  return link;
}

bool IsBiliRouteAddress(std::string_view address) {
  // Any text containing "bilibili" counts without parsing; otherwise only an address on a b23.tv
  // host does.
  if (address.find("bilibili") != std::string_view::npos) return true;
  const std::optional<WebAddress> parts = SplitWebAddress(address);
  return parts && HostInDomain(parts->host, "b23.tv");
}

}  // namespace shiliu
