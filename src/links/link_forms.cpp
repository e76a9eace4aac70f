#include "links/link_forms.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "links/site_hosts.h"
#include "links/web_address.h"

namespace shiliu {
namespace {

constexpr std::array<std::string_view, 5> kPageHosts{
    "v.douyin.com", "www.douyin.com", "m.douyin.com", "www.iesdouyin.com", "iesdouyin.com"};
constexpr std::array<std::string_view, 2> kLiveHosts{"live.douyin.com", "webcast.amemv.com"};
constexpr std::string_view kShortLinkHost = "v.douyin.com";

constexpr char kLiveRoom[] = "抖音直播间";
constexpr char kMusicPage[] = "抖音音乐页";
constexpr char kHashtagPage[] = "抖音话题页";
constexpr char kSearchPage[] = "抖音搜索页";

// Path segment placeholders of the form table.
constexpr std::string_view kId = "{id}";
constexpr std::string_view kSecUid = "{sec_uid}";

// A path form: its leading segments (literal, or a placeholder whose segment becomes the
// id); further segments may follow.
struct PathForm {
  std::array<std::string_view, 4> segments;
  LinkKind kind;
  std::string_view what = {};
};

constexpr PathForm kPathForms[] = {
    {{"video", kId}, LinkKind::kWork},
    {{"note", kId}, LinkKind::kWork},
    {{"slides", kId}, LinkKind::kWork},
    {{"share", "video", kId}, LinkKind::kWork},
    {{"share", "note", kId}, LinkKind::kWork},
    {{"share", "slides", kId}, LinkKind::kWork},
    {{"collection", kId}, LinkKind::kCollection},
    {{"mix", "detail", kId}, LinkKind::kCollection},
    {{"share", "mix", "detail", kId}, LinkKind::kCollection},
    {{"user", kSecUid}, LinkKind::kUser},
    {{"music"}, LinkKind::kUnsupported, kMusicPage},
    {{"share", "music"}, LinkKind::kUnsupported, kMusicPage},
    {{"hashtag"}, LinkKind::kUnsupported, kHashtagPage},
    {{"share", "challenge"}, LinkKind::kUnsupported, kHashtagPage},
    {{"search"}, LinkKind::kUnsupported, kSearchPage},
    {{"root", "search"}, LinkKind::kUnsupported, kSearchPage},
    {{"jingxuan", "search"}, LinkKind::kUnsupported, kSearchPage},
    {{"live"}, LinkKind::kUnsupported, kLiveRoom},
    {{"follow", "live"}, LinkKind::kUnsupported, kLiveRoom},
    {{"root", "live"}, LinkKind::kUnsupported, kLiveRoom},
    {{"share", "live"}, LinkKind::kUnsupported, kLiveRoom},
};

bool IsWorkId(std::string_view text) {
  return text.size() >= 15 && text.size() <= 20 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSecUid(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '-';
  });
}

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& hosts, std::string_view host) {
  return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

// Douyin's own domains, media and live hosts included.
bool IsDouyinFamily(std::string_view host) { return IsDouyinHost(host) || IsDouyinMediaHost(host); }

// A name that says which site it is: not an IP address and not this machine.
bool IsSiteName(std::string_view host) {
  if (host == "localhost" || host.find(':') != std::string_view::npos) return false;
  return std::any_of(host.begin(), host.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

std::vector<std::string_view> PathSegments(std::string_view path) {
  std::vector<std::string_view> segments;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    if (slash != 0) segments.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

std::optional<DouyinLink> MatchPathForm(const PathForm& form,
                                        const std::vector<std::string_view>& segments) {
  DouyinLink link;
  link.kind = form.kind;
  link.what = form.what;
  for (size_t i = 0; i < form.segments.size() && !form.segments[i].empty(); ++i) {
    if (i >= segments.size()) return std::nullopt;
    const std::string_view want = form.segments[i];
    const std::string_view have = segments[i];
    if (want == kId ? !IsWorkId(have) : want == kSecUid ? !IsSecUid(have) : want != have)
      return std::nullopt;
    if (want == kId || want == kSecUid) link.id = std::string(have);
  }
  return link;
}

DouyinLink ReadPageForm(const WebAddress& address) {
  const std::string modal = QueryValue(address.query, "modal_id");
  if (IsWorkId(modal)) return LinkTo(LinkKind::kWork, modal);
  const std::vector<std::string_view> segments = PathSegments(address.path);
  if (segments.size() >= 2 && segments[0] == "share" && segments[1] == "user") {
    const std::string secUid = QueryValue(address.query, "sec_uid");
    if (IsSecUid(secUid)) return LinkTo(LinkKind::kUser, secUid);
    return {};
  }
  for (const PathForm& form : kPathForms) {
    if (std::optional<DouyinLink> link = MatchPathForm(form, segments)) return *link;
  }
  return {};
}

}  // namespace

DouyinLink ReadLinkForm(std::string_view text) {
  const std::optional<WebAddress> address = SplitWebAddress(text);
  if (!address || (address->scheme != "http" && address->scheme != "https")) return {};
  if (OneOf(kLiveHosts, address->host)) return UnsupportedLink(kLiveRoom);
  if (OneOf(kPageHosts, address->host)) return ReadPageForm(*address);
  if (!IsDouyinFamily(address->host) && IsSiteName(address->host))
    return UnsupportedLink("其他网站（" + address->host + "）的链接", true);
  return {};
}

bool IsShortLink(std::string_view target, std::string_view requested) {
  const std::optional<WebAddress> to = SplitWebAddress(target);
  if (!to) return false;
  if (to->host == kShortLinkHost) return true;
  const std::optional<WebAddress> from = SplitWebAddress(requested);
  return from && from->origin == to->origin;
}

}  // namespace shiliu
