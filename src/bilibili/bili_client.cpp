/*
 * Sends Bilibili's web requests and resolves a pasted video link step by step. Every GET goes
 * through get(), which adds the fixed Referer and User-Agent lines and turns off redirects. It
 * sends the cookie only when the address is on the interface host. Short links are followed by
 * hand, one Location header at a time. Signed requests take keys from the process-wide
 * WbiKeyCache, which loads them through fetchKeys() on a miss; a refused signature asks the cache
 * again with refresh set and signs once more. The free functions chain the steps: ReadVideoLink,
 * then video(), then ResolveVideoPart fetches the part's streams and chooses them with the
 * client's preference.
 */
#include "bilibili/bili_client.h"

#include <chrono>

#include "bilibili/bili_answer.h"
#include "bilibili/wbi_key_cache.h"
#include "links/site_hosts.h"
#include "net/header_text.h"
#include "net/web_request.h"

namespace shiliu {
namespace {

// A chain of short links that needs more hops than this, each short-to-short redirect counting
// one, ends as kBadLink.
constexpr int kMaxShortLinkHops = 3;

// BiliHeaderLines() as the header text of a WebRequest.
std::string RequestHeaderText() { return BiliHeaderText() + "\r\n"; }

// The value of the first header line called `name` in a header text.
std::string HeaderValue(const std::string& headers, std::string_view name) {
  for (const std::string& line : SplitHeaderLines(headers)) {
    // The name before the first colon is trimmed and must be as long as `name` and start with it
    // ignoring case, which together make a case-insensitive match: "location: x" matches
    // "Location" and gives "x". Returns empty when no line matches.
    const size_t colon = line.find(':');
    if (colon != std::string::npos && TrimSpaces(line.substr(0, colon)).size() == name.size() &&
        StartsWithNoCase(TrimSpaces(line.substr(0, colon)), name)) {
      return TrimSpaces(line.substr(colon + 1));
    }
  }
  return {};
}

// Seconds since the epoch from the system clock, handed to WbiSignedQuery as the signing time of
// each signed request.
std::int64_t UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A result with a default value, the given error and the site's code (0 when the site named none).
template <class T>
BiliResult<T> Failure(BiliError error, int apiCode = 0) {
  BiliResult<T> result;
  result.error = error;
  result.apiCode = apiCode;
  return result;
}

// Risk control answers HTTP 412, usually with a JSON body naming -412 or -352; a body
// that says nothing readable still means -412.
template <class T>
BiliResult<T> WithRiskControl(BiliResult<T> result, int status) {
  // HTTP 412 overrides whatever the body was read as. The body's own code is kept only when the
  // reader already said kRiskControl, as it does for -412 or -352. For example, status 412 with an
  // unreadable body read as kBadAnswer becomes kRiskControl with -412.
  if (status == 412 && result.error != BiliError::kRiskControl) {
    return Failure<T>(BiliError::kRiskControl, -412);
  }
  return result;
}

// Whether an answer to a signed request refused the signature: -403, or a voucher where
// the data should be.
bool SignatureRefused(const std::string& body) {
  // Either sign counts as a refusal: code -403, or a non-empty data.v_voucher even when the code
  // is 0.
  const nlohmann::json answer = ParseBiliAnswer(body);
  return IntegerMember(answer, "code") == -403 ||
         !TextMember(ObjectMember(answer, "data"), "v_voucher").empty();
}

}  // namespace

std::vector<std::string> BiliHeaderLines() {
  return {"Referer: https://www.bilibili.com/",
          "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
          "like Gecko) Chrome/120.0.0.0 Safari/537.36"};
}

std::string BiliHeaderText() {
  std::string text;
  // CR LF goes only between lines, with none after the last; RequestHeaderText adds the closing
  // one a WebRequest needs.
  for (const std::string& line : BiliHeaderLines()) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

BiliClient::BiliClient(BiliSites sites, std::string cookie, StreamPreference preference)
    : m_sites(std::move(sites)), m_cookie(std::move(cookie)), m_preference(preference) {}

BiliClient::Answer BiliClient::get(const std::string& address) const {
  WebRequestOptions options;
  options.extraHeaders = RequestHeaderText();
  // Cookies the site sets are not merged into the request, and a 3xx comes back as its own status
  // instead of being followed.
  options.mergeCookies = false;
  options.noRedirect = true;
  // options.cookie takes a pointer, so the cookie is copied into a local that lives until
  // WebRequest returns.
  std::string cookie = m_cookie;
  // Only an address the cookie rules place on Bilibili's site gets the cookie, with m_sites.api
  // counted as such so a local test host also qualifies.
  const bool ownHost = CookieSiteOf(address, {.bilibiliApi = m_sites.api}) == CookieSite::kBilibili;
  if (!cookie.empty() && ownHost) options.cookie = &cookie;
  WebResponse response = WebRequest(address, options);
  // Status 0 travels on to every caller as "no answer came".
  return {std::move(response.body), response.status};
}

BiliResult<BiliLink> BiliClient::followShortLink(const std::string& key) const {
  std::string address = m_sites.shortLinks + "/" + key;
  // Each hop asks for the redirect without following it and reads its Location as a Bilibili link.
  for (int hop = 0; hop < kMaxShortLinkHops; ++hop) {
    WebRequestOptions options;
    options.extraHeaders = RequestHeaderText();
    options.noRedirect = true;
    const WebResponse response = WebRequest(address, options);
    if (response.status == 0) return Failure<BiliLink>(BiliError::kNetwork);
    const std::string location = HeaderValue(response.headers, "Location");
    // A status outside 300..399, or a 3xx with no Location, leaves the loop and falls through to
    // kBadLink.
    if (response.status < 300 || response.status > 399 || location.empty()) break;
    BiliResult<BiliLink> result;
    result.value = ReadBiliLink(location);
    // A video link is returned as read and a paid page fails. A further short key becomes the next
    // hop's address, and anything else is kBadLink.
    switch (result.value.kind) {
      case BiliLink::Kind::kVideo:
        return result;
      case BiliLink::Kind::kPaidContent:
        return Failure<BiliLink>(BiliError::kPaidContent);
      case BiliLink::Kind::kShort:
        address = m_sites.shortLinks + "/" + result.value.shortKey;
        continue;
      case BiliLink::Kind::kNone:
        return Failure<BiliLink>(BiliError::kBadLink);
    }
  }
  return Failure<BiliLink>(BiliError::kBadLink);
}

BiliResult<BiliVideo> BiliClient::video(const BiliLink& link) const {
  // The bvid wins when present; an empty bvid asks by the numeric aid, for example "aid=170001".
  const std::string query =
      link.bvid.empty() ? "aid=" + std::to_string(link.aid) : "bvid=" + link.bvid;
  const Answer answer = get(m_sites.api + "/x/web-interface/view?" + query);
  if (answer.status == 0) return Failure<BiliVideo>(BiliError::kNetwork);
  return WithRiskControl(ReadViewAnswer(answer.body), answer.status);
}

WbiKeys BiliClient::fetchKeys() const {
  // The HTTP status is not checked; whatever keys the body yields are returned. signedPlayurl and
  // fetch stop with kNetwork when the mixin key comes out empty.
  const Answer answer = get(m_sites.api + "/x/web-interface/nav");
  // Guests get code -101 (not logged in) with the keys all the same.
  const nlohmann::json nav = ParseBiliAnswer(answer.body);
  // The keys come from the addresses in data.wbi_img.img_url and sub_url, each reduced to a key by
  // WbiKeyFromAddress.
  const nlohmann::json& images = ObjectMember(ObjectMember(nav, "data"), "wbi_img");
  return {WbiKeyFromAddress(TextMember(images, "img_url")),
          WbiKeyFromAddress(TextMember(images, "sub_url"))};
}

BiliResult<BiliStreamSet> BiliClient::signedPlayurl(
    const std::vector<std::pair<std::string, std::string>>& params) const {
  BiliResult<BiliStreamSet> result;
  // There are two passes. The first uses today's cached keys, and the second has the cache reload
  // them through fetchKeys. Only a result read as kAccessDenied leads to the second pass, so a
  // refusal gets exactly one retry. The second pass's result is returned whatever it is.
  for (bool refresh : {false, true}) {
    const WbiKeys keys = WbiKeyCache::instance().keys(
        WbiKeyCache::today(), [this] { return fetchKeys(); }, refresh);
    const std::string mixinKey = WbiMixinKey(keys);
    // An empty mixin key means no keys could be had, reported as kNetwork before any playurl
    // request is sent.
    if (mixinKey.empty()) return Failure<BiliStreamSet>(BiliError::kNetwork);
    const std::string query = WbiSignedQuery(params, mixinKey, UnixSeconds());
    const Answer answer = get(m_sites.api + "/x/player/wbi/playurl?" + query);
    if (answer.status == 0) return Failure<BiliStreamSet>(BiliError::kNetwork);
    result = WithRiskControl(ReadPlayurlAnswer(answer.body), answer.status);
    if (result.error != BiliError::kAccessDenied) break;
  }
  return result;
}

BiliResult<std::string> BiliClient::fetch(const std::string& path, const Params& params,
                                          bool sign) const {
  std::string query;
  // Without signing, the query is the params joined in order as name=value with "&" and no
  // encoding; for example {{"mid","1"},{"ps","20"}} gives "mid=1&ps=20".
  for (const auto& [name, value] : params) query += (query.empty() ? "" : "&") + name + "=" + value;
  Answer answer;
  for (bool refresh : {false, true}) {
    if (sign) {
      const WbiKeys keys = WbiKeyCache::instance().keys(
          WbiKeyCache::today(), [this] { return fetchKeys(); }, refresh);
      const std::string mixinKey = WbiMixinKey(keys);
      if (mixinKey.empty()) return Failure<std::string>(BiliError::kNetwork);
      // Signing rebuilds the whole query from params on each pass, with a fresh timestamp,
      // replacing the plain one.
      query = WbiSignedQuery(params, mixinKey, UnixSeconds());
    }
    answer = get(m_sites.api + path + "?" + query);
    if (answer.status == 0) return Failure<std::string>(BiliError::kNetwork);
    // A 412 fails at once, without the retry with fresh keys.
    if (answer.status == 412) return Failure<std::string>(BiliError::kRiskControl, -412);
    // Unsigned requests make one pass. Signed ones go again only when SignatureRefused says so.
    if (!sign || !SignatureRefused(answer.body)) break;
  }
  // The last pass's body is handed back even when it holds a refusal or an error code; the caller
  // reads it.
  BiliResult<std::string> result;
  result.value = std::move(answer.body);
  return result;
}

BiliResult<BiliStreamSet> BiliClient::streams(const std::string& bvid, std::int64_t cid) const {
  return signedPlayurl(
      {{"bvid", bvid}, {"cid", std::to_string(cid)}, {"fnval", "4048"}, {"fourk", "1"}});
}

BiliResult<BiliStream> BiliClient::playableMp4(const std::string& bvid, std::int64_t cid) const {
  const BiliResult<BiliStreamSet> set = signedPlayurl(
      {{"bvid", bvid}, {"cid", std::to_string(cid)}, {"platform", "html5"}, {"high_quality", "1"}});
  // Only the first durl entry is kept; an answer with no durl is kNoStream.
  if (!set.ok()) return Failure<BiliStream>(set.error, set.apiCode);
  if (set.value.durl.empty()) return Failure<BiliStream>(BiliError::kNoStream);
  BiliResult<BiliStream> result;
  result.value = set.value.durl.front();
  return result;
}

BiliResult<BiliLink> ReadVideoLink(const BiliClient& client, std::string_view text) {
  BiliResult<BiliLink> result;
  result.value = ReadBiliLink(text);
  // A short link is followed first, and its result replaces the read one, so the checks below look
  // at where it led.
  if (result.value.kind == BiliLink::Kind::kShort) {
    result = client.followShortLink(result.value.shortKey);
    if (!result.ok()) return result;
  }
  // These checks catch a link that was paid or unreadable from the start. A followed short link
  // already failed on its own in those cases.
  if (result.value.kind == BiliLink::Kind::kPaidContent) {
    return Failure<BiliLink>(BiliError::kPaidContent);
  }
  if (result.value.kind != BiliLink::Kind::kVideo) return Failure<BiliLink>(BiliError::kBadLink);
  return result;
}

BiliResult<BiliVideo> ReadLinkedVideo(const BiliClient& client, std::string_view text) {
  const BiliResult<BiliLink> read = ReadVideoLink(client, text);
  if (!read.ok()) return Failure<BiliVideo>(read.error, read.apiCode);
  return client.video(read.value);
}

BiliResult<BiliResolution> ResolveBiliLink(const BiliClient& client, std::string_view text) {
  const BiliResult<BiliLink> read = ReadVideoLink(client, text);
  if (!read.ok()) return Failure<BiliResolution>(read.error, read.apiCode);
  BiliResult<BiliVideo> video = client.video(read.value);
  if (!video.ok()) return Failure<BiliResolution>(video.error, video.apiCode);
  return ResolveVideoPart(client, read.value, std::move(video.value));
}

BiliResult<BiliResolution> ResolveVideoPart(const BiliClient& client, const BiliLink& link,
                                            BiliVideo video) {
  // The part link.page names, as FindPage finds it in video; its cid asks for that part's streams.
  const BiliPage* page = FindPage(video, link.page);
  const BiliResult<BiliStreamSet> streams = client.streams(video.bvid, page->cid);
  if (!streams.ok()) return Failure<BiliResolution>(streams.error, streams.apiCode);
  const BiliResult<BiliStreamChoice> choice = ChooseStreams(streams.value, client.preference());
  // A failure at either step passes its error and site code on unchanged.
  if (!choice.ok()) return Failure<BiliResolution>(choice.error, choice.apiCode);

  BiliResult<BiliResolution> result;
  // The part is copied before video is moved, so the pointer FindPage gave is read while video is
  // still intact.
  result.value.page = *page;
  result.value.video = std::move(video);
  result.value.choice = choice.value;
  return result;
}

}  // namespace shiliu
