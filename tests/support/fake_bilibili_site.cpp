#include "support/fake_bilibili_site.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/fake_bilibili_json.h"
#include "support/fake_collection_site.h"
#include "support/sample_streams.h"

namespace shiliu::test {
namespace {

constexpr char kBiliReferer[] = "https://www.bilibili.com/";

Json PageJson(const FakeBiliPart& part, int number) {
  return {{"cid", part.cid},
          {"page", number},
          {"from", "vupload"},
          {"part", part.title},
          {"duration", static_cast<int>(kSampleSeconds)},
          {"vid", ""},
          {"weblink", ""},
          {"dimension", {{"width", part.width}, {"height", part.height}, {"rotate", part.rotate}}}};
}

// The video entries of a DASH answer of the part whose media are at `media`: 1080P (80)
// in AVC (the sample stream), HEVC and AV1, 720P (64) in the three codecs (AV1 the low
// sample stream), 480P (32) and 360P (16) in AVC; or only 480P and 360P when capped.
Json VideoLadder(const std::string& media, bool cappedAt480P) {
  const Json low = DashEntry(16, 100000, media + "missing-16.m4s", 90);
  if (cappedAt480P) {
    return {DashEntry(32, 300000, media + "video-low.m4s", kLowSampleHeight), low};
  }
  constexpr int kAvc = 7, kHevc = 12, kAv1 = 13;
  return {DashEntry(80, 800000, media + "video.m4s", kSampleHeight, kAvc),
          DashEntry(80, 500000, media + "missing-80-hevc.m4s", kSampleHeight, kHevc),
          DashEntry(80, 400000, media + "missing-80-av1.m4s", kSampleHeight, kAv1),
          DashEntry(64, 450000, media + "missing-64-avc.m4s", 180, kAvc),
          DashEntry(64, 320000, media + "missing-64-hevc.m4s", 180, kHevc),
          DashEntry(64, 260000, media + "video-low.m4s", kLowSampleHeight, kAv1),
          DashEntry(32, 200000, media + "missing-32-avc.m4s", kLowSampleHeight, kAvc),
          low};
}

}  // namespace

FakeBilibiliSite::FakeBilibiliSite()
    : m_keys{"7cd084941338484aae1ad9425b84077c", "4932caff0ff746eab6f01bf08b70ac45"} {
  BiliSampleStreams();  // made before the first request needs them
  serveApi();
  serveLists();
  serveBangumi();
  serveMedia();
  serveSideFiles();
  m_server.start();
}

void FakeBilibiliSite::addVideo(FakeBiliVideo video) {
  std::lock_guard lock(m_mutex);
  m_videos.push_back(std::move(video));
}

void FakeBilibiliSite::addShortLink(const std::string& key, const std::string& target) {
  std::lock_guard lock(m_mutex);
  m_shortLinks[key] = target;
}

void FakeBilibiliSite::setKeys(WbiKeys keys) {
  std::lock_guard lock(m_mutex);
  m_keys = std::move(keys);
}

void FakeBilibiliSite::setVoucherRefusal(bool voucher) {
  std::lock_guard lock(m_mutex);
  m_voucherRefusal = voucher;
}

void FakeBilibiliSite::setRiskControl(int code) {
  std::lock_guard lock(m_mutex);
  m_riskCode = code;
}

int FakeBilibiliSite::navRequests() const {
  std::lock_guard lock(m_mutex);
  return m_navRequests;
}

int FakeBilibiliSite::playurlRequests() const {
  std::lock_guard lock(m_mutex);
  return m_playurlRequests;
}

int FakeBilibiliSite::refusedSignatures() const {
  std::lock_guard lock(m_mutex);
  return m_refusedSignatures;
}

int FakeBilibiliSite::refusedMedia() const {
  std::lock_guard lock(m_mutex);
  return m_refusedMedia;
}

std::vector<std::string> FakeBilibiliSite::apiCookies() const {
  std::lock_guard lock(m_mutex);
  return m_apiCookies;
}

std::string FakeBilibiliSite::lastReferer() const {
  std::lock_guard lock(m_mutex);
  return m_lastReferer;
}

std::string FakeBilibiliSite::lastUserAgent() const {
  std::lock_guard lock(m_mutex);
  return m_lastUserAgent;
}

bool FakeBilibiliSite::admit(const httplib::Request& req, httplib::Response& res) {
  std::lock_guard lock(m_mutex);
  m_apiCookies.push_back(req.get_header_value("Cookie"));
  m_lastReferer = req.get_header_value("Referer");
  m_lastUserAgent = req.get_header_value("User-Agent");
  if (m_riskCode == 0) return true;
  res.status = 412;
  Answer(res, Refusal(m_riskCode, "请求被拦截"));
  return false;
}

bool FakeBilibiliSite::signatureValid(const httplib::Request& req) const {
  std::vector<std::pair<std::string, std::string>> params;
  for (const auto& [name, value] : req.params) {
    if (name != "wts" && name != "w_rid") params.emplace_back(name, value);
  }
  const std::string wts = req.get_param_value("wts");
  if (wts.empty() || wts.find_first_not_of("0123456789") != std::string::npos) return false;
  const std::string signedQuery = WbiSignedQuery(params, WbiMixinKey(m_keys), std::stoll(wts));
  return signedQuery.substr(signedQuery.rfind("w_rid=") + 6) == req.get_param_value("w_rid");
}

const FakeBiliVideo* FakeBilibiliSite::findVideo(const httplib::Request& req) const {
  const std::string bvid = req.get_param_value("bvid");
  const std::string aid = req.get_param_value("aid");
  for (const FakeBiliVideo& video : m_videos) {
    if ((!bvid.empty() && video.bvid == bvid) ||
        (!aid.empty() && std::to_string(video.aid) == aid)) {
      return &video;
    }
  }
  return nullptr;
}

void FakeBilibiliSite::serveApi() {
  auto& server = m_server.server();
  server.Get("/x/web-interface/view", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    const FakeBiliVideo* video = findVideo(req);
    if (video == nullptr) return Answer(res, Refusal(-404, "啥都木有"));
    if (video->viewCode != 0) return Answer(res, Refusal(video->viewCode, "稿件不可见"));
    Json pages = Json::array();
    for (size_t i = 0; i < video->parts.size(); ++i) {
      pages.push_back(PageJson(video->parts[i], static_cast<int>(i) + 1));
    }
    Json data = {{"bvid", video->bvid},
                 {"aid", video->aid},
                 {"videos", video->parts.size()},
                 {"pic", origin() + "/media/cover.jpg"},
                 {"title", video->title},
                 {"owner",
                  {{"mid", 946974},
                   {"name", video->owner},
                   {"face", "https://i1.hdslb.com/bfs/face/3c9e1a7d.jpg"}}},
                 {"cid", video->parts.empty() ? 0 : video->parts.front().cid},
                 {"pages", pages}};
    Answer(res, {{"code", 0}, {"message", "0"}, {"ttl", 1}, {"data", data}});
  });

  server.Get("/x/web-interface/nav", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    ++m_navRequests;
    const Json images = {{"img_url", "https://i0.hdslb.com/bfs/wbi/" + m_keys.imgKey + ".png"},
                         {"sub_url", "https://i0.hdslb.com/bfs/wbi/" + m_keys.subKey + ".png"}};
    Answer(res, {{"code", -101},
                 {"message", "账号未登录"},
                 {"ttl", 1},
                 {"data", {{"isLogin", false}, {"wbi_img", images}}}});
  });

  server.Get("/x/player/wbi/playurl", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    ++m_playurlRequests;
    if (!signatureValid(req)) {
      ++m_refusedSignatures;
      if (!m_voucherRefusal) return Answer(res, Refusal(-403, "访问权限不足"));
      return Answer(res, {{"code", 0}, {"data", {{"v_voucher", "voucher_5c9e1d"}}}});
    }
    const FakeBiliVideo* video = findVideo(req);
    if (video == nullptr) return Answer(res, Refusal(-404, "啥都木有"));
    if (video->playurlCode != 0) return Answer(res, Refusal(video->playurlCode, "不可观看"));
    const std::string media = origin() + "/media/" + req.get_param_value("cid") + "/";
    Json data = {{"quality", 80}, {"timelength", static_cast<int>(kSampleSeconds * 1000)}};
    if (video->wholeFile || req.get_param_value("platform") == "html5") {
      data["durl"] = Json::array({{{"order", 1},
                                   {"length", static_cast<int>(kSampleSeconds * 1000)},
                                   {"url", media + "whole.mp4"},
                                   {"backup_url", nullptr}}});
    } else {
      const bool guest = req.get_header_value("Cookie").find("SESSDATA=") == std::string::npos;
      data["dash"] = {{"duration", static_cast<int>(kSampleSeconds)},
                      {"video", VideoLadder(media, m_guestsCapped && guest)},
                      {"audio",
                       {DashEntry(30280, 192000, media + "audio.m4s"),
                        DashEntry(30216, 64000, media + "missing-30216.m4s")}}};
    }
    Answer(res, {{"code", 0}, {"message", "0"}, {"ttl", 1}, {"data", data}});
  });

  server.Get(R"(/b23/([A-Za-z0-9_-]+))",
             [this](const httplib::Request& req, httplib::Response& res) {
               std::lock_guard lock(m_mutex);
               const auto target = m_shortLinks.find(req.matches[1]);
               if (target == m_shortLinks.end()) {
                 res.status = 404;
                 return;
               }
               res.set_redirect(target->second, 302);
             });
}

void FakeBilibiliSite::setGuestsCappedAt480P(bool capped) {
  std::lock_guard lock(m_mutex);
  m_guestsCapped = capped;
}

void FakeBilibiliSite::setMediaPace(int bytesPerSecond) {
  std::lock_guard lock(m_mutex);
  m_mediaPace = bytesPerSecond;
}

int FakeBilibiliSite::mediaPace() const {
  std::lock_guard lock(m_mutex);
  return m_mediaPace;
}

void FakeBilibiliSite::serveMedia() {
  const SampleStreams& streams = BiliSampleStreams();
  const std::map<std::string, std::string> files = {
      {"video.m4s", FileBytes(streams.videoPath)},
      {"video-low.m4s", FileBytes(streams.lowVideoPath)},
      {"audio.m4s", FileBytes(streams.audioPath)},
      {"whole.mp4", FileBytes(streams.wholePath)},
      {"cover.jpg", TestPicture(640, 360, 0x3366cc)}};
  m_server.server().Get(R"(/media/(?:[0-9]+/)?([a-z0-9.-]+))", [this, files](
                                                                   const httplib::Request& req,
                                                                   httplib::Response& res) {
    if (req.get_header_value("Referer") != kBiliReferer) {
      std::lock_guard lock(m_mutex);
      ++m_refusedMedia;
      res.status = 403;
      return;
    }
    const auto file = files.find(req.matches[1]);
    if (file == files.end()) {
      res.status = 404;
      return;
    }
    if (file->first == "cover.jpg") {
      res.set_content(file->second, "image/png");
      return;
    }
    const int pace = mediaPace();
    if (pace <= 0) {
      res.set_content(file->second, "video/mp4");
      return;
    }
    // A twentieth of a second's bytes at a time; ranges are served
    // from it too.
    const auto bytes = std::make_shared<std::string>(file->second);
    const size_t slice = std::max(pace / 20, 1);
    res.set_content_provider(bytes->size(), "video/mp4",
                             [bytes, slice](size_t offset, size_t length, httplib::DataSink& sink) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(50));
                               return sink.write(bytes->data() + offset, std::min(length, slice));
                             });
  });
}

}  // namespace shiliu::test
