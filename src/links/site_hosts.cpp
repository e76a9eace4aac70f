#include "links/site_hosts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "links/web_address.h"

namespace shiliu {
namespace {

constexpr std::array<std::string_view, 4> kDouyinDomains{"douyin.com", "iesdouyin.com", "amemv.com",
                                                         "snssdk.com"};
constexpr std::array<std::string_view, 4> kDouyinMediaDomains{"douyinvod.com", "douyinpic.com",
                                                              "douyinstatic.com", "douyincdn.com"};
// The hosts BiliClient asks with the login cookie; stream and picture hosts get none.
constexpr std::array<std::string_view, 1> kBilibiliInterfaceHosts{"api.bilibili.com"};

template <size_t N>
bool InAnyDomain(std::string_view host, const std::array<std::string_view, N>& domains) {
  return std::any_of(domains.begin(), domains.end(),
                     [host](std::string_view domain) { return HostInDomain(host, domain); });
}

bool IsPlainAscii(std::string_view host) {
  return std::all_of(host.begin(), host.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether host is the host of a configured site address.
bool IsConfiguredHost(std::string_view host, std::string_view site) {
  const std::optional<WebAddress> configured = SplitWebAddress(site);
  return configured && configured->host == host;
}

}  // namespace

bool HostInDomain(std::string_view host, std::string_view domain) {
  return host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                            host[host.size() - domain.size() - 1] == '.');
}

bool IsDouyinHost(std::string_view host) { return InAnyDomain(host, kDouyinDomains); }

bool IsDouyinMediaHost(std::string_view host) { return InAnyDomain(host, kDouyinMediaDomains); }

CookieSite CookieSiteOf(std::string_view address, const CookieSites& configured) {
  const std::optional<WebAddress> target = SplitWebAddress(address);
  if (!target || (target->scheme != "http" && target->scheme != "https") ||
      !IsPlainAscii(target->host))
    return CookieSite::kNone;
  const std::string& host = target->host;
  if (IsDouyinHost(host) || IsConfiguredHost(host, configured.douyin)) return CookieSite::kDouyin;
  if (std::find(kBilibiliInterfaceHosts.begin(), kBilibiliInterfaceHosts.end(), host) !=
          kBilibiliInterfaceHosts.end() ||
      IsConfiguredHost(host, configured.bilibiliApi))
    return CookieSite::kBilibili;
  return CookieSite::kNone;
}

}  // namespace shiliu
