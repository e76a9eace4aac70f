// The Douyin cookie on a parse that meets other hosts, against a local share host and
// site: it goes only where the "抖音站点" setting or Douyin's own domains say, and only
// their answers add to it.
#include "video/douyin_request.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <vector>

#include "support/test_server.h"
#include "video/douyin_video_resolver.h"

namespace shiliu {
namespace {

using Status = VideoParseOutcome::Status;

constexpr char kStoredCookie[] =
    "__ac_nonce=06a1f93c2b7d54e8f0a1b; __ac_signature=_02B4Z6wo00f01xRk3.wAAIDBp7Wq9mVtLr2Hc";
constexpr char kShareCookie[] = "passport_csrf_token=3f9c1a7e5b2d48c6a0e1f7b9d3c5a8e2";
constexpr char kNextCookie[] = "odin_tt=5c8e2a7f19d04b36a1e0f7c2d9b48e61";

// What one request brought: its path, the host it named and its Cookie header.
struct Seen {
  std::string path;
  std::string host;
  std::optional<std::string> cookie;
};

// A share host and the Douyin site on one local server. A share link answers a redirect
// to a second one on the same host; that one redirects to a work on iesdouyin.com. Both
// set a cookie, as the short-link host does. The video page has no data.
class ShareAndSite {
 public:
  ShareAndSite() {
    auto redirect = [this](const char* location, const char* cookie) {
      return [this, location, cookie](const httplib::Request& req, httplib::Response& res) {
        keep(req);
        res.status = 302;
        res.set_header("Location", location);
        res.set_header("Set-Cookie", std::string(cookie) +
                                         "; Path=/; Domain=douyin.com; Max-Age=31536000; "
                                         "HttpOnly");
        res.set_content("<a href=\"" + std::string(location) + "\">Found</a>.", "text/html");
      };
    };
    m_server.server().Get("/douyin/share/iRNBho6u/", redirect("/douyin/share/next/", kShareCookie));
    m_server.server().Get(
        "/douyin/share/next/",
        redirect("https://www.iesdouyin.com/share/video/7424432820954598707/?region=CN&"
                 "mid=7424432976273869622&u_code=0&titleType=title&from_ssr=1",
                 kNextCookie));
    m_server.server().Get("/discover", [this](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.set_content("<html><head><title>抖音</title></head><body></body></html>",
                      "text/html; charset=utf-8");
    });
    m_server.start();
  }

  std::string site() const { return m_server.baseUrl(); }
  std::string shareLink(const std::string& host) const {
    return "http://" + host + ":" + std::to_string(m_server.port()) + "/douyin/share/iRNBho6u/";
  }
  std::vector<Seen> seen() const {
    std::lock_guard lock(m_mutex);
    return m_seen;
  }

 private:
  void keep(const httplib::Request& req) {
    std::lock_guard lock(m_mutex);
    std::optional<std::string> cookie;
    if (req.has_header("Cookie")) cookie = req.get_header_value("Cookie");
    m_seen.push_back({req.path, req.get_header_value("Host"), cookie});
  }

  mutable std::mutex m_mutex;
  std::vector<Seen> m_seen;
  test::TestServer m_server;  // last: stopped before the members its handler uses
};

TEST(DouyinRequestTest, TheCookieGoesOnlyToTheSiteAndOnlyItsAnswersAddToIt) {
  const std::string stored = kStoredCookie;
  const std::string share = kShareCookie;
  const std::string next = kNextCookie;
  const struct {
    const char* what;
    const char* shareHost;
    // The Cookie header of the two share requests and of the page request.
    std::vector<std::optional<std::string>> cookies;
    Status status;
  } cases[] = {
      {"share links on the site's own host carry the cookie and add to it",
       "127.0.0.1",
       {stored, share + "; " + stored, next + "; " + share + "; " + stored},
       Status::kNoVideoData},
      {"share links on a host that is not the site's get none and add nothing",
       "localhost",
       {std::nullopt, std::nullopt, stored},
       Status::kNoVideoData},
      {"a link on a name made to look like Douyin's is never asked for",
       "v.douyin.com.localhost",
       {},
       Status::kUnsupportedLink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShareAndSite web;
    const VideoParseOutcome outcome =
        ResolveDouyinVideo(web.shareLink(c.shareHost), stored, web.site());
    EXPECT_EQ(outcome.status, c.status);
    const std::vector<Seen> seen = web.seen();
    ASSERT_EQ(seen.size(), c.cookies.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(seen[i].path + " at " + seen[i].host);
      EXPECT_EQ(seen[i].cookie, c.cookies[i]);
    }
  }
}

}  // namespace
}  // namespace shiliu
