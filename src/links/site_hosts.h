#pragma once

#include <string>
#include <string_view>

namespace shiliu {

// Which site a host belongs to. Hosts are compared as WebAddress gives them: lower case,
// without port, brackets or a final dot.

// Whether host is domain itself or one of its subdomains ("x.douyin.com" for
// "douyin.com"); a name that merely ends in the same letters ("notdouyin.com") is not.
bool HostInDomain(std::string_view host, std::string_view domain);

// Douyin's own domains: douyin.com, iesdouyin.com, amemv.com, snssdk.com and their
// subdomains.
bool IsDouyinHost(std::string_view host);

// The domains Douyin serves its media from (douyinvod.com, douyinpic.com, ...): Douyin's,
// but no place for its cookie.
bool IsDouyinMediaHost(std::string_view host);

// The sites whose cookie the program keeps.
enum class CookieSite { kNone, kDouyin, kBilibili };

// The sites' addresses as the settings give them, whose hosts count as the sites' own
// besides the public hosts: "抖音站点" and "B站站点". Either may be empty. The "{}" keeps
// GCC from warning about the field a designated initializer leaves out.
struct CookieSites {
  std::string douyin{};
  std::string bilibiliApi{};
};

// Whose cookie a request to `address` may carry, and whose cookie the cookies its answer
// sets may join:
// - kDouyin for a host of Douyin's own domains (IsDouyinHost) or the host of
//   configured.douyin;
// - kBilibili for the Bilibili interface host the client calls (api.bilibili.com) or the
//   host of configured.bilibiliApi;
// - kNone for everything else: media hosts of either site, names that only contain or
//   start with a site's name, IP addresses and "localhost" (unless configured), and any
//   address that is not http or https or that SplitWebAddress cannot read.
// A configured host matches on any port, as cookies do. Only plain ASCII host names
// match, so a name that a resolver could map differently never gets a cookie.
CookieSite CookieSiteOf(std::string_view address, const CookieSites& configured);

}  // namespace shiliu
