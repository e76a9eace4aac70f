#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bilibili/bili_client.h"
#include "bilibili/bili_wbi.h"
#include "support/test_server.h"

namespace shiliu::test {

// One cue of a fake CC subtitle.
struct FakeSubtitleCue {
  double from = 0;
  double to = 0;
  std::string content{};
};

// A CC subtitle of a fake part: "zh-CN" by a person, or "ai-zh" made by the site.
struct FakeBiliSubtitle {
  std::string language{};  // "lan"
  std::string languageName{};  // "lan_doc": "中文（中国）", "中文（自动生成）"
  std::vector<FakeSubtitleCue> cues{};
};

// One part of a fake video.
struct FakeBiliPart {
  std::int64_t cid = 0;
  std::string title;
  int width = 1920;
  int height = 1080;
  int rotate = 0;
  std::string danmakuXml{};  // served by dm/list.so; empty: a document without comments
  std::vector<FakeBiliSubtitle> subtitles{};  // listed by player/wbi/v2 to logged-in users
};

// A fake video as the view and playurl answers describe it.
struct FakeBiliVideo {
  std::string bvid;
  std::int64_t aid = 0;
  std::string title;
  std::vector<FakeBiliPart> parts;
  int viewCode = 0;        // a "code" other than 0 refuses the view request with it
  int playurlCode = 0;     // likewise for the playurl request
  bool wholeFile = false;  // playurl answers with a durl MP4 instead of DASH streams
  std::string owner{};     // the uploader's name, view's "owner.name"
};

// A list of videos: an uploader's space, a favourites folder, a season or a series. Its
// videos are served by view and playurl as if added with addVideo; in a favourites
// folder, a video whose viewCode is not 0 is listed as a dead item ("已失效视频").
struct FakeBiliList {
  std::string owner{};  // the uploader's (space) or the folder owner's name
  std::string title{};  // the folder's or season's name
  std::vector<FakeBiliVideo> videos{};
  int code = 0;  // a "code" other than 0 refuses every page with it (-403: private)
};

// One episode of a fake bangumi season; its streams are the sample streams of `cid`.
struct FakeBangumiEpisode {
  std::int64_t id = 0;
  std::int64_t cid = 0;
  std::string title{};  // "1", "2", "SP"
  std::string longTitle{};
  std::string badge{};        // "会员" for a members-only one
  int playCode = 0;           // -10403 refuses its streams
  std::string playMessage{};  // with this message ("大会员专享限制", "…地区不可观看！")
  // The video the site keeps the episode as: its danmaku and subtitles are those of the
  // part `cid` of the video added (addVideo) under this bvid.
  std::string bvid = "BV1Kb411W75N";
  std::int64_t aid = 32836144;
};

// A fake Bilibili on one trusted HTTPS test server (call UseTestCa first):
//   /x/web-interface/view?bvid=|aid=   the video's facts, or its viewCode
//   /x/web-interface/nav               the signing keys as nav gives them to guests
//   /x/player/wbi/playurl              streams; -403 unless w_rid matches the keys and
//                                      the query; a durl MP4 for platform=html5
//   /x/v1/dm/list.so?oid=<cid>         the part's danmaku XML, raw deflate
//   /x/player/wbi/v2?bvid=&cid=        the part's subtitles (-403 unless signed); a
//                                      guest gets none, need_login_subtitle telling
//                                      whether a login would show some
//   /bfs/subtitle/<cid>-<n>.json       subtitle n of the part, listed protocol-relative
//   /b23/<key>                         302 to the address set with addShortLink
//   /media/<cid>/video.m4s, audio.m4s, whole.mp4, cover.jpg
//                                      the sample streams (BiliSampleStreams), with
//                                      ranges; 403 without the Bilibili Referer
// A DASH answer lists video as the site does, 1080P and 720P each in AVC, HEVC and AV1,
// 480P and 360P in AVC, and two audio tracks: the best of each points at the sample
// stream, the others at addresses that answer 404, but for 720P in AV1, which is the low
// sample stream (/media/<cid>/video-low.m4s). With setGuestsCappedAt480P, a guest's answer lists 480P
// (32 AVC, the low sample stream) as its best video instead, and 360P.
// The lists (fake_bilibili_lists.cpp):
//   /x/space/wbi/arc/search            a space's videos, ps a page; -352 unless signed
//                                      and sent with the dm_img_* parameters
//   /x/v3/fav/resource/list            a favourites folder, 20 a page, has_more
//   /x/polymer/web-space/seasons_archives_list, /x/series/archives, /x/series/series
//   /pgc/view/web/season, /pgc/review/user, /pgc/player/web/v2/playurl (v2 shape)
// Each list page's arrival time is kept (listPageTimes); with setRiskControlFromPage,
// list pages from that number on answer HTTP 412.
class FakeBilibiliSite {
 public:
  FakeBilibiliSite();

  std::string origin() const { return m_server.baseUrl(); }
  // The sites for a BiliClient that talks to this fake.
  BiliSites sites() const { return {origin(), origin() + "/b23"}; }

  // Edit before requests are made (or under no concurrent request).
  void addVideo(FakeBiliVideo video);
  void addSpace(const std::string& mid, FakeBiliList list);
  void addFavourites(const std::string& mediaId, FakeBiliList list);
  void addSeason(const std::string& seasonId, FakeBiliList list);
  void addSeries(const std::string& seriesId, FakeBiliList list);
  // A bangumi season, also named by the media id `mediaId`.
  void addBangumi(std::int64_t seasonId, std::int64_t mediaId, const std::string& title,
                  std::vector<FakeBangumiEpisode> episodes);
  // List pages numbered `page` or higher answer HTTP 412 with `code`; 0 turns it off.
  void setRiskControlFromPage(int page, int code);
  // When each list page request arrived, in order.
  std::vector<std::chrono::steady_clock::time_point> listPageTimes() const;
  void addShortLink(const std::string& key, const std::string& target);
  // New signing keys: requests signed with the old ones are refused from now on.
  void setKeys(WbiKeys keys);
  // A refused signature answers code 0 with a v_voucher instead of code -403.
  void setVoucherRefusal(bool voucher);
  // Every interface answers HTTP 412 with code `code` (-412 or -352); 0 turns it off.
  void setRiskControl(int code);
  // The streams (not the cover) arrive at this many bytes a second; 0 for full speed.
  void setMediaPace(int bytesPerSecond);
  // Whether a playurl request without a login cookie ("SESSDATA=") gets 480P at most, as
  // the site answers guests. Off at first.
  void setGuestsCappedAt480P(bool capped);

  int navRequests() const;
  int playurlRequests() const;
  int refusedSignatures() const;
  int refusedMedia() const;  // media requests without the Referer
  int danmakuRequests() const;
  // The Cookie header of every interface request, in order ("" when none was sent).
  std::vector<std::string> apiCookies() const;
  // The Referer and User-Agent of the last interface request.
  std::string lastReferer() const;
  std::string lastUserAgent() const;

 private:
  void serveApi();
  void serveLists();
  void serveBangumi();
  void serveMedia();
  void serveSideFiles();
  const FakeBiliPart* findPart(const std::string& cid) const;
  void addList(std::map<std::string, FakeBiliList>& lists, const std::string& id,
               FakeBiliList list);
  // Records a list page request; false when risk control answered it.
  bool admitListPage(const httplib::Request& req, httplib::Response& res, int page);
  // Records the request; false when risk control answered it.
  bool admit(const httplib::Request& req, httplib::Response& res);
  bool signatureValid(const httplib::Request& req) const;
  const FakeBiliVideo* findVideo(const httplib::Request& req) const;
  int mediaPace() const;

  TestServer m_server{TestTls::Trusted};
  mutable std::mutex m_mutex;  // guards everything below
  std::vector<FakeBiliVideo> m_videos;
  std::map<std::string, FakeBiliList> m_spaces, m_favourites, m_seasons, m_series;
  struct Bangumi {
    std::int64_t seasonId = 0;
    std::int64_t mediaId = 0;
    std::string title;
    std::vector<FakeBangumiEpisode> episodes;
  };
  std::vector<Bangumi> m_bangumi;
  int m_riskFromPage = 0;
  int m_riskFromPageCode = 0;
  std::vector<std::chrono::steady_clock::time_point> m_listPageTimes;
  std::map<std::string, std::string> m_shortLinks;
  WbiKeys m_keys;
  bool m_voucherRefusal = false;
  int m_riskCode = 0;
  int m_mediaPace = 0;
  bool m_guestsCapped = false;
  int m_navRequests = 0;
  int m_playurlRequests = 0;
  int m_refusedSignatures = 0;
  int m_refusedMedia = 0;
  int m_danmakuRequests = 0;
  std::vector<std::string> m_apiCookies;
  std::string m_lastReferer;
  std::string m_lastUserAgent;
};

}  // namespace shiliu::test
