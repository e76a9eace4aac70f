#include "links/site_hosts.h"

#include <gtest/gtest.h>

#include "links/web_address.h"

namespace shiliu {
namespace {

const CookieSites kPublicSites{"https://www.douyin.com", "https://api.bilibili.com"};
const CookieSites kLocalSites{"http://127.0.0.1:8443", "http://localhost:9000"};
const CookieSites kIpv6Site{"http://[::1]:8443", ""};

struct CookieCase {
  const char* address;
  const CookieSites& configured;
  CookieSite site;
};

// Whose cookie goes with a request: the host the request really goes to decides, however
// the address is written, and only the sites' own hosts and the configured ones qualify.
TEST(CookieSiteTest, OnlyTheSitesOwnHostsAndTheConfiguredOnesGetTheirCookie) {
  const CookieCase cases[] = {
      // Douyin's own hosts, however the address writes them.
      {"https://www.douyin.com/video/7424432820954598707", kPublicSites, CookieSite::kDouyin},
      {"https://v.douyin.com/iRNBho6u/", kPublicSites, CookieSite::kDouyin},
      {"https://douyin.com/", kPublicSites, CookieSite::kDouyin},
      {"https://www.iesdouyin.com/share/video/7424432820954598707/?region=CN", kPublicSites,
       CookieSite::kDouyin},
      {"https://webcast.amemv.com/douyin/webcast/reflow/1", kPublicSites, CookieSite::kDouyin},
      {"https://aweme.snssdk.com/aweme/v1/play/?video_id=v0d00fg1", kPublicSites,
       CookieSite::kDouyin},
      {"https://www.douyin.com:8443/discover?modal_id=7424432820954598707", kPublicSites,
       CookieSite::kDouyin},
      {"HTTPS://WWW.DOUYIN.COM/video/7424432820954598707", kPublicSites, CookieSite::kDouyin},
      {"https://www.douyin.com./video/7424432820954598707", kPublicSites, CookieSite::kDouyin},
      {"http://www.douyin.com/", kPublicSites, CookieSite::kDouyin},
      {"https://user:pass@www.douyin.com/", kPublicSites, CookieSite::kDouyin},
      // The user part, fragment or query names the site; the request goes elsewhere.
      {"https://www.douyin.com@evil.net/", kPublicSites, CookieSite::kNone},
      {"https://www.douyin.com:443@evil.net/video/1", kPublicSites, CookieSite::kNone},
      {"https://evil.net#@www.douyin.com/", kPublicSites, CookieSite::kNone},
      {"https://evil.net?@www.douyin.com/", kPublicSites, CookieSite::kNone},
      {"https://evil.net/@www.douyin.com/", kPublicSites, CookieSite::kNone},
      {"https://evil.net\\@www.douyin.com/", kPublicSites, CookieSite::kNone},
      {"https://www.douyin.com@evil.net@www.douyin.com/", kPublicSites, CookieSite::kNone},
      // Names that only contain, start or end with the site's letters.
      {"https://douyin.example.net/share/video/1", kPublicSites, CookieSite::kNone},
      {"https://notdouyin.com/", kPublicSites, CookieSite::kNone},
      {"https://douyin.com.evil.net/", kPublicSites, CookieSite::kNone},
      {"https://www.douyin.com.evil.net./", kPublicSites, CookieSite::kNone},
      {"https://www.douyin.co/", kPublicSites, CookieSite::kNone},
      {"https://www.douyin.com.localhost:8443/", kPublicSites, CookieSite::kNone},
      // Douyin's media hosts get no cookie.
      {"https://v26-web.douyinvod.com/video/tos/cn/tos-cn-ve-15/o0AbCd/", kPublicSites,
       CookieSite::kNone},
      {"https://p3-pc-sign.douyinpic.com/obj/tos-cn-i-0813/oQAbCd~tplv-dy-360p.jpeg", kPublicSites,
       CookieSite::kNone},
      // Addresses a request could not go to as written, or not over the web.
      {"https://www.douyin.com:99999/", kPublicSites, CookieSite::kNone},
      {"https://www.douyin.com:44x/", kPublicSites, CookieSite::kNone},
      {"https://www.dou%79in.com/", kPublicSites, CookieSite::kNone},
      {"https://www..douyin.com/", kPublicSites, CookieSite::kNone},
      {"https://www.douyin.com../", kPublicSites, CookieSite::kNone},
      {"ftp://www.douyin.com/", kPublicSites, CookieSite::kNone},
      {"www.douyin.com/video/7424432820954598707", kPublicSites, CookieSite::kNone},
      {"", kPublicSites, CookieSite::kNone},
      // IP addresses and this machine: only when configured as the site, then on any port.
      {"http://127.0.0.1:8443/share/abc", kPublicSites, CookieSite::kNone},
      {"http://localhost:9000/x/web-interface/nav", kPublicSites, CookieSite::kNone},
      {"http://[::1]:8443/", kPublicSites, CookieSite::kNone},
      {"http://127.0.0.1:8443/discover?modal_id=7424432820954598707", kLocalSites,
       CookieSite::kDouyin},
      {"http://127.0.0.1:8444/share/abc", kLocalSites, CookieSite::kDouyin},
      {"http://127.0.0.2:8443/", kLocalSites, CookieSite::kNone},
      {"http://localhost:9000/x/web-interface/nav", kLocalSites, CookieSite::kBilibili},
      {"http://localhost.evil.net:9000/x/web-interface/nav", kLocalSites, CookieSite::kNone},
      {"http://[::1]:8443/discover?modal_id=7424432820954598707", kIpv6Site, CookieSite::kDouyin},
      {"http://[::2]:8443/", kIpv6Site, CookieSite::kNone},
      {"https://www.douyin.com/", kLocalSites, CookieSite::kDouyin},
      {"https://api.bilibili.com/x/web-interface/nav", kLocalSites, CookieSite::kBilibili},
      // Bilibili: the interface host the client calls, not its pages or media.
      {"https://api.bilibili.com/x/web-interface/view?bvid=BV1GJ411x7h7", kPublicSites,
       CookieSite::kBilibili},
      {"https://API.Bilibili.com./x/player/wbi/playurl?bvid=BV1GJ411x7h7", kPublicSites,
       CookieSite::kBilibili},
      {"https://www.bilibili.com/video/BV1GJ411x7h7", kPublicSites, CookieSite::kNone},
      {"https://upos-sz-mirrorks3c.bilivideo.com/upgcxcode/30/12/1/1-1-100026.m4s", kPublicSites,
       CookieSite::kNone},
      {"https://i0.hdslb.com/bfs/archive/be27fd62c99036dce67efface486fb0a88ffed06.jpg",
       kPublicSites, CookieSite::kNone},
      {"https://b23.tv/Xy9kQ2s", kPublicSites, CookieSite::kNone},
      {"https://api.bilibili.com.evil.net/x/web-interface/nav", kPublicSites, CookieSite::kNone},
      {"https://api.bilibili.com@evil.net/x/web-interface/nav", kPublicSites, CookieSite::kNone},
      {"https://apibilibili.com/x/web-interface/nav", kPublicSites, CookieSite::kNone},
  };
  for (const CookieCase& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(CookieSiteOf(c.address, c.configured), c.site);
  }
}

// The server part as the request reads it.
TEST(WebAddressTest, ReadsTheServerAsTheRequestDoes) {
  const struct {
    const char* address;
    const char* host;
    int port;
  } cases[] = {
      {"https://www.douyin.com/", "www.douyin.com", 443},
      {"http://WWW.Douyin.COM./a", "www.douyin.com", 80},
      {"https://u:p@www.douyin.com:8443?q", "www.douyin.com", 8443},
      {"https://www.douyin.com:/a", "www.douyin.com", 443},
      {"http://[::1]:8080/v", "::1", 8080},
      {"http://[2001:DB8::1]", "2001:db8::1", 80},
      {"ftp://files.example.net/a", "files.example.net", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::optional<WebAddress> parts = SplitWebAddress(c.address);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->host, c.host);
    EXPECT_EQ(parts->port, c.port);
  }
  for (const char* unreadable :
       {"https://a@b@c/", "https://a\\b/", "https://host:65536/", "https://host:-1/",
        "https://[::1/", "https://[::1]x/", "https://[www.douyin.com]/", "https://ho st/",
        "https://.douyin.com/", "https://./", "https://:80/"}) {
    SCOPED_TRACE(unreadable);
    EXPECT_FALSE(SplitWebAddress(unreadable));
  }
}

}  // namespace
}  // namespace shiliu
