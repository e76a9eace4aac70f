/*
 * Serves a fake Douyin-like site for tests from one HTTPS test server. The constructor registers
 * handlers for share redirects, collection pages and media, then starts the server and gives the
 * collection a cover. Collection pages are built by CollectionPageText from m_collection: up to
 * six episodes are embedded as a percent-encoded script string, which a page reader must unpick.
 * Handlers and setters share the media, share targets, block flag, pace and request logs under
 * m_mutex. Handlers read m_collection without the lock, so it is edited before requests arrive.
 */
#include "support/fake_collection_site.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/percent_encode.h"

namespace shiliu::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr char kCaptchaPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><title>验证码中间页</title></head>"
    "<body><div id=\"captcha_container\"></div><script src=\"/captcha.js\"></script></body>"
    "</html>";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// JSON text the way the site writes it: non-ASCII as it is, "&" as the escape \u0026.
std::string SiteJson(const Json& value) { return ReplaceAll(value.dump(), "&", "\\u0026"); }

// The content of a script string literal in double quotes.
std::string ScriptStringContent(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Backslash and double quote get a backslash before them, and a newline becomes the two
    // characters \n; every other byte, non-ASCII included, passes through unchanged.
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

Json EpisodeJson(const FakeEpisode& episode, int number) {
  Json video = {{"width", episode.width}, {"height", episode.height}};
  video["playAddr"] = Json::array({{{"src", episode.playAddr}}});
  video["playApi"] = episode.playApi;
  video["originCoverUrlList"] = Json::array({episode.cover});
  // The id is a fixed 19-digit base plus the episode's 1-based number, so episode 3 gets
  // "7300000000000000003"; the page's own awemeId uses the same rule for the window's first
  // episode.
  return {{"awemeId", std::to_string(7300000000000000000LL + number)},
          {"desc", episode.desc},
          {"video", video},
          {"music", {{"playUrl", {{"uri", episode.music}}}}}};
}

std::string ChineseNumeral(int n) {
  static const char* kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  // Values below 10 give a single digit, and 0 gives the empty string; 10 to 19 give "十" plus the
  // ones (15 gives "十五"); 20 to 99 put the tens digit first (23 gives "二十三", 40 gives "四十"); 100
  // and up fall back to Arabic digits.
  if (n < 10) return kDigits[n];
  if (n >= 100) return std::to_string(n);
  return std::string(n >= 20 ? kDigits[n / 10] : "") + "十" + kDigits[n % 10];
}

}  // namespace

std::string EpisodeTitle(int n) { return "第" + ChineseNumeral(n) + "集"; }

int WindowStart(int episodeCount, int episode) {
  // With 10 episodes and episode 8, min(8, 5) gives 5, so the window is 5 to 10. With 3 episodes,
  // count - 5 is -2 and the outer max lifts it to 1. Episode 0 is first raised to 1.
  return std::max(1, std::min(std::max(episode, 1), episodeCount - 5));
}

std::string CollectionPageText(const FakeCollection& collection, int episode) {
  const int count = static_cast<int>(collection.episodes.size());
  const int first = WindowStart(count, episode);
  Json window = Json::array();
  // Stops after six episodes or at the last one; numbers are 1-based, hence n - 1.
  for (int n = first; n <= count && n < first + 6; ++n)
    window.push_back(EpisodeJson(collection.episodes[n - 1], n));

  Json mix = {{"mixId", collection.id}, {"mixName", collection.name}, {"cover", collection.cover}};
  if (collection.totalEpisode) mix["totalEpisode"] = *collection.totalEpisode;
  Json data = {{"awemeId", std::to_string(7300000000000000000LL + first)},
               {"aweme",
                {{"detail",
                  {{"awemeId", std::to_string(7300000000000000000LL + first)},
                   {"mixInfo", mix},
                   {"authorInfo", {{"nickname", collection.author}}}}}}},
               {"mixInfo", {{"data", window}, {"hasMore", first + 6 <= count}}}};
  // A related object of the same shape follows; the reader must stop before it.
  Json related = {{"awemeId", "7399999999999999999"},
                  {"mixInfo", {{"data", Json::array({{{"desc", "推荐"}}})}}}};
  const std::string objects = "[\"$\",\"$L1\",null,{\"pageName\":\"collection\"}," +
                              SiteJson(data) + "," + SiteJson(related) + "]";
  // The title goes in raw. The objects are escaped for a script string and then percent-encoded,
  // so a reader must percent-decode and unescape them before parsing the JSON. A second push with
  // an unrelated payload follows.
  return "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><title>" + collection.name +
         "</title><style>.player{width:100%;height:100%}</style></head><body><div id=\"root\">"
         "</div><script>self.__pace_f.push([1,\"" +
         PercentEncode(ScriptStringContent(objects)) +
         "\"])</script><script>self.__pace_f.push([1,\"b:[\\\"$\\\",\\\"div\\\",null,{}]\"])"
         "</script></body></html>";
}

// Encodes a solid-colour RGB32 image as PNG bytes through an in-memory QBuffer.
std::string TestPicture(int width, int height, unsigned rgb) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(rgb));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

FakeCollectionSite::FakeCollectionSite() {
  httplib::Server& server = m_server.server();
  // Redirects to the real site's detail address for the current collection id and sets a ttwid
  // cookie, as a short link does.
  server.Get("/douyin/share/mix", [this](const httplib::Request&, httplib::Response& res) {
    const std::string target = "https://www.iesdouyin.com/share/mix/detail/" + m_collection.id +
                               "/?schema_type=24&object_id=" + m_collection.id + "&from_ssr=1";
    res.status = 302;
    res.set_header("Location", target);
    res.set_header("Set-Cookie", "ttwid=share1; Path=/");
    res.set_content("<a href=\"" + target + "\">Found</a>.\n\n", "text/html; charset=utf-8");
  });
  server.Get("/douyin/share/video", [](const httplib::Request&, httplib::Response& res) {
    const std::string target =
        "https://www.iesdouyin.com/share/video/7312345678901234567/?region=CN&from_ssr=1";
    res.status = 302;
    res.set_header("Location", target);
    res.set_content("<a href=\"" + target + "\">Found</a>.\n\n", "text/html; charset=utf-8");
  });
  server.Get(R"(/douyin/share/to/(\d+))",
             [this](const httplib::Request& req, httplib::Response& res) {
               std::lock_guard lock(m_mutex);
               // The route accepts digits only. An index at or beyond the number of targets given
               // to shareLinkTo answers 404.
               const size_t n = std::stoul(req.matches[1].str());
               if (n >= m_shareTargets.size()) {
                 res.status = 404;
                 return;
               }
               res.status = 302;
               res.set_header("Location", m_shareTargets[n]);
               res.set_content("<a href=\"" + m_shareTargets[n] + "\">Found</a>.\n\n",
                               "text/html; charset=utf-8");
             });
  server.Get(R"(/collection/(\d+)(?:/(\d+))?)", [this](const httplib::Request& req,
                                                       httplib::Response& res) {
    std::lock_guard guard(m_mutex);
    // Every request is logged, including those answered with the captcha page.
    m_pageRequests.push_back(req.path);
    m_pageCookies.push_back(req.get_header_value("Cookie"));
    // The optional second path segment is the episode number. Without it the value is 0, which is
    // the collection's own page.
    const int episode = req.matches[2].length() > 0 ? std::stoi(req.matches[2]) : 0;
    // Each page sets page=<episode>, so pageCookies shows whether a client sends back the cookie
    // it got from the previous page.
    res.set_header("Set-Cookie", "page=" + std::to_string(episode) + "; Path=/");
    // A wrong id answers the captcha page just as blocking does.
    if (m_blocked || req.matches[1] != m_collection.id) {
      res.set_content(kCaptchaPage, "text/html; charset=utf-8");
    } else {
      res.set_content(CollectionPageText(m_collection, episode), "text/html; charset=utf-8");
    }
  });
  server.Get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard guard(m_mutex);
    const auto found = m_media.find(req.matches[1]);
    if (found == m_media.end()) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    if (m_mediaPace <= 0) {
      res.set_content(found->second, "application/octet-stream");
      return;
    }
    // A twentieth of a second's bytes at a time; httplib answers ranges from it too.
    const auto bytes = std::make_shared<std::string>(found->second);
    // Sending pace/20 bytes every 50 ms gives pace bytes a second; at 20000 that is 1000 bytes a
    // slice. The slice is at least 1 byte, so a pace below 20 still sends 20 bytes a second.
    const size_t slice = std::max(m_mediaPace / 20, 1);
    res.set_content_provider(bytes->size(), "application/octet-stream",
                             [bytes, slice](size_t offset, size_t length, httplib::DataSink& sink) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(50));
                               return sink.write(bytes->data() + offset, std::min(length, slice));
                             });
  });
  // origin() has its address only once the server is running, so the cover and its media are set
  // afterwards.
  m_server.start();
  m_collection.cover = origin() + "/media/collection.jpg";
  setMedia("collection.jpg", TestPicture(300, 300, 0xc0392b));
}

void FakeCollectionSite::setEpisodes(int count) {
  // Strips "https:" to get the "//host:port" form the site uses for the two video addresses.
  const std::string host = origin().substr(std::string("https:").size());
  // Only the episode list is replaced; media stored for earlier episodes stays served.
  m_collection.episodes.clear();
  for (int n = 1; n <= count; ++n) {
    const std::string name = std::to_string(n);
    FakeEpisode episode;
    episode.desc = EpisodeTitle(n) + " 🎬";
    episode.playApi = host + "/media/" + name + ".mp4";
    episode.playAddr = host + "/media/" + name + ".mp4?line=1&source=addr";
    episode.cover = origin() + "/media/" + name + ".jpg";
    episode.music = origin() + "/media/" + name + ".mp3";
    // Episodes 3, 6, 9 and so on are landscape, 1920x1080 with a 320x180 cover; the others are
    // portrait 720x1280.
    const bool landscape = n % 3 == 0;
    episode.width = landscape ? 1920 : 720;
    episode.height = landscape ? 1080 : 1280;
    m_collection.episodes.push_back(episode);
    setMedia(name + ".mp4", "video of episode " + name);
    setMedia(name + ".jpg",
             landscape ? TestPicture(320, 180, 0x2e86c1 + n) : TestPicture(180, 320, 0x28b463 + n));
    setMedia(name + ".mp3", "music of episode " + name);
  }
  m_collection.totalEpisode = count;
}

void FakeCollectionSite::setMedia(const std::string& name, std::string bytes) {
  std::lock_guard guard(m_mutex);
  m_media[name] = std::move(bytes);
}

void FakeCollectionSite::setMediaPace(int bytesPerSecond) {
  std::lock_guard guard(m_mutex);
  m_mediaPace = bytesPerSecond;
}

void FakeCollectionSite::removeMedia(const std::string& name) {
  std::lock_guard guard(m_mutex);
  m_media.erase(name);
}

void FakeCollectionSite::setBlocked(bool blocked) {
  std::lock_guard guard(m_mutex);
  m_blocked = blocked;
}

std::vector<std::string> FakeCollectionSite::pageRequests() const {
  std::lock_guard guard(m_mutex);
  return m_pageRequests;
}

std::vector<std::string> FakeCollectionSite::pageCookies() const {
  std::lock_guard guard(m_mutex);
  return m_pageCookies;
}

std::string FakeCollectionSite::shareLinkTo(const std::string& target) {
  std::lock_guard lock(m_mutex);
  m_shareTargets.push_back(target);
  // The link ends in the target's index in m_shareTargets, so the first link ends in /0.
  return origin() + "/douyin/share/to/" + std::to_string(m_shareTargets.size() - 1);
}

}  // namespace shiliu::test
