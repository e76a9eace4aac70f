#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bilibili/bili_error.h"
#include "bilibili/bili_link.h"
#include "bilibili/bili_streams.h"
#include "bilibili/bili_view.h"
#include "bilibili/bili_wbi.h"

namespace shiliu {

// The request headers every Bilibili request and every media download (a download job's
// header lines) sends: "Referer: https://www.bilibili.com/" and a desktop browser's
// User-Agent. The media hosts answer 403 without them.
std::vector<std::string> BiliHeaderLines();
// The same lines joined by CR LF, for a plain read of a picture (ReadUrlBytes).
std::string BiliHeaderText();

// Where the Bilibili interfaces live. Tests point both at a local fake.
struct BiliSites {
  std::string api = "https://api.bilibili.com";  // view, nav, playurl
  std::string shortLinks = "https://b23.tv";     // short links: <shortLinks>/<key>
};

// Talks to Bilibili's public web interfaces through WebRequest. Every request sends
// BiliHeaderLines() and, when one is given and the request goes to the interface host
// (api.bilibili.com or the host of sites.api, see CookieSiteOf), the login cookie (never
// merged with what the site sets, never put into any result or message). The signing
// keys are shared by all clients of the process and cached for the day (see
// WbiKeyCache). Each call blocks; run it on a worker thread. A client is used by one
// thread at a time. The client also carries which streams the user wants saved: the
// resolutions below choose with its preference (ChooseStreams).
class BiliClient {
 public:
  explicit BiliClient(BiliSites sites = {}, std::string cookie = {},
                      StreamPreference preference = {});

  const StreamPreference& preference() const { return m_preference; }

  // Follows a b23.tv link to the video address it redirects to, and reads that.
  BiliResult<BiliLink> followShortLink(const std::string& key) const;

  // The video facts for a kVideo link (bvid, or aid when there is no bvid).
  BiliResult<BiliVideo> video(const BiliLink& link) const;

  // The streams of one part: a signed playurl request with fnval=4048 (DASH, HDR, 4K,
  // Dolby, 8K, AV1) and fourk=1. A -403 or v_voucher answer fetches fresh keys and
  // signs once more.
  BiliResult<BiliStreamSet> streams(const std::string& bvid, std::int64_t cid) const;

  // A whole MP4 (picture and sound) of one part for playing in the window: a signed
  // playurl request with platform=html5, which answers with a durl MP4. Its host needs
  // BiliHeaderLines() like every media address.
  BiliResult<BiliStream> playableMp4(const std::string& bvid, std::int64_t cid) const;

  using Params = std::vector<std::pair<std::string, std::string>>;
  // The body of an interface GET of `path` ("/x/…") with `params` (unsigned values go as
  // they are, so they hold no characters to encode), signed ("wts" and
  // "w_rid") when `sign` is set, for the caller to read: a refused signature (-403, or a
  // voucher instead of data) fetches fresh keys and signs once more. kNetwork when no
  // answer came, kRiskControl for an HTTP 412.
  BiliResult<std::string> fetch(const std::string& path, const Params& params, bool sign) const;

 private:
  struct Answer {
    std::string body;
    int status = 0;  // 0 when no answer came
  };
  // A GET with the Bilibili headers and the cookie.
  Answer get(const std::string& address) const;
  // The day's signing keys from the nav answer; empty when there are none.
  WbiKeys fetchKeys() const;
  // A signed playurl request for `params` plus "wts" and "w_rid", read as a stream set;
  // a refused signature fetches fresh keys and signs once more.
  BiliResult<BiliStreamSet> signedPlayurl(
      const std::vector<std::pair<std::string, std::string>>& params) const;

  BiliSites m_sites;
  std::string m_cookie;
  StreamPreference m_preference;
};

// Everything the single-video route needs from one link.
struct BiliResolution {
  BiliVideo video;
  BiliPage page;  // the part the link names (the first one when it names none)
  BiliStreamChoice choice;
};

// The video link that pasted text names, a short link followed: kBadLink for text that
// names no video, kPaidContent for a bangumi, film or course page.
BiliResult<BiliLink> ReadVideoLink(const BiliClient& client, std::string_view text);

// The facts of the video that pasted text names: ReadVideoLink, then BiliClient::video.
BiliResult<BiliVideo> ReadLinkedVideo(const BiliClient& client, std::string_view text);

// Resolves pasted text end to end: reads the link (ReadVideoLink), fetches the video
// facts, picks the part and chooses its streams as the client's preference asks.
BiliResult<BiliResolution> ResolveBiliLink(const BiliClient& client, std::string_view text);

// The second half of ResolveBiliLink, for a caller that has fetched the facts of the
// video `link` names already: picks the part and chooses its streams.
BiliResult<BiliResolution> ResolveVideoPart(const BiliClient& client, const BiliLink& link,
                                            BiliVideo video);

}  // namespace shiliu
