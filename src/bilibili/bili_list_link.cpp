/*
 * Turns a pasted text into a BiliListLink. It splits the text's first address into host, path
 * segments and query, then picks a reader by host. space.bilibili.com goes to SpaceLink, and
 * m.bilibili.com/space/<mid> names an uploader directly. Other bilibili.com hosts are tried as a
 * medialist favourites path, then as a bangumi path. Every id except a space's must be digits, so
 * a malformed id gives kNone rather than a half-filled link.
 */
#include "bilibili/bili_list_link.h"

#include <optional>
#include <vector>

#include "bilibili/bili_link.h"
#include "links/site_hosts.h"
#include "links/web_address.h"

namespace shiliu {
namespace {

using Kind = BiliListLink::Kind;

bool AllDigits(std::string_view text) {
  // Empty text is never digits, and more than 20 characters are refused.
  return !text.empty() && text.size() <= 20 &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The non-empty segments of a path: "/1/channel/x" → {"1", "channel", "x"}.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  while (start < path.size()) {
    // find gives npos when no "/" follows, and min clamps it to the path's end so the last segment
    // is kept. Doubled slashes give end == start and are skipped: "a//b" → {"a", "b"}.
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) segments.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

BiliListLink Link(Kind kind, std::string mid, std::string id) {
  // Only kSpace carries no id; the other kinds need digits, so a missing query value ("") gives
  // kNone.
  if (kind != Kind::kSpace && !AllDigits(id)) return {};
  return {kind, std::move(mid), std::move(id)};
}

// space.bilibili.com/<mid>/…
BiliListLink SpaceLink(const std::vector<std::string>& path, const std::string& query) {
  if (path.empty() || !AllDigits(path[0])) return {};
  const std::string& mid = path[0];
  // at returns an empty string past the end, so at(1) and at(2) can be compared without testing
  // the size first.
  const auto at = [&path](size_t i) { return i < path.size() ? path[i] : std::string(); };
  // The whole upload list: "/123", "/123/video" or "/123/upload/video", with nothing after them.
  if (path.size() == 1 || (path.size() == 2 && at(1) == "video") ||
      (path.size() == 3 && at(1) == "upload" && at(2) == "video")) {
    return {Kind::kSpace, mid, {}};
  }
  if (at(1) == "favlist") {
    // A season someone else made, kept among the favourites, is still a season.
    const bool collected = QueryValue(query, "ftype") == "collect";
    return Link(collected ? Kind::kSeason : Kind::kFavourites, mid, QueryValue(query, "fid"));
  }
  if (at(1) == "channel" && at(2) == "collectiondetail") {
    return Link(Kind::kSeason, mid, QueryValue(query, "sid"));
  }
  if (at(1) == "channel" && at(2) == "seriesdetail") {
    return Link(Kind::kSeries, mid, QueryValue(query, "sid"));
  }
  // "/<mid>/lists/<id>" is a season unless the query says type=series: "/5/lists/77?type=series" →
  // kSeries, mid "5", id "77".
  if (at(1) == "lists" && path.size() == 3) {
    const bool series = QueryValue(query, "type") == "series";
    return Link(series ? Kind::kSeries : Kind::kSeason, mid, at(2));
  }
  return {};
}

// www.bilibili.com/bangumi/play/ep<N> | ss<N>, /bangumi/media/md<N>
BiliListLink BangumiLink(const std::vector<std::string>& path) {
  if (path.size() < 3 || path[0] != "bangumi") return {};
  const std::string& id = path[2];
  // substr on an id shorter than two characters returns what there is, so "e" never matches "ep".
  const std::string prefix = id.substr(0, 2);
  const bool named = (path[1] == "play" && (prefix == "ep" || prefix == "ss")) ||
                     (path[1] == "media" && prefix == "md");
  // The digits after the prefix must exist, so "ep" alone fails. The id keeps its prefix ("ep123")
  // because the season request tells an episode from a season by it.
  if (!named || !AllDigits(id.substr(2))) return {};
  return {Kind::kBangumi, {}, id};
}

}  // namespace

BiliListLink ReadBiliListLink(std::string_view text) {
  const std::optional<WebAddress> address = SplitWebAddress(BiliAddressIn(text));
  if (!address) return {};
  const std::vector<std::string> path = Segments(address->path);
  const std::string& host = address->host;
  if (host == "space.bilibili.com") return SpaceLink(path, address->query);
  // The mobile host puts the mid in the second segment.
  if (host == "m.bilibili.com" && path.size() >= 2 && path[0] == "space" && AllDigits(path[1])) {
    return {Kind::kSpace, path[1], {}};
  }
  // Only hosts in the bilibili.com domain go on to the favourites and bangumi forms.
  if (!HostInDomain(host, "bilibili.com")) return {};
  if (path.size() == 3 && path[0] == "medialist" && path[1] == "detail" &&
      path[2].starts_with("ml")) {
    // "ml456" → kFavourites with id "456" and no mid.
    return Link(Kind::kFavourites, {}, path[2].substr(2));
  }
  return BangumiLink(path);
}

}  // namespace shiliu
