#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/test_server.h"

namespace shiliu::test {

// One episode as a collection page describes it. Addresses are written as the site
// writes them: the two video addresses without a scheme ("//host/path").
struct FakeEpisode {
  std::string desc;
  std::string playApi;
  std::string playAddr;
  std::string cover;
  std::string music;
  int width = 720;
  int height = 1280;
};

// A collection as its pages describe it. totalEpisode is left out of the pages when
// it has no value.
struct FakeCollection {
  std::string id = "7211111111111111111";
  std::string name = "我的合集";
  std::string author = "作者";
  std::string cover;
  std::optional<int> totalEpisode;
  std::vector<FakeEpisode> episodes;
};

// The first episode of the window a page for `episode` shows: up to six episodes from
// `episode` on, moved back so the window ends at the last one (never before the first).
int WindowStart(int episodeCount, int episode);

// The text of a collection page as the site serves it: an HTML page whose script pushes a
// percent-encoded, backslash-escaped list of objects; the data object (starting with
// "awemeId") follows a comma and is itself followed by an unrelated object of the same
// shape. `episode` 0 is the collection's own page, whose window starts at episode 1.
std::string CollectionPageText(const FakeCollection& collection, int episode);

// The cleaned title of episode n made by FakeCollectionSite::setEpisodes: "第三集" for 3.
std::string EpisodeTitle(int n);

// A PNG picture of the given size in one colour, for covers that must decode.
std::string TestPicture(int width, int height, unsigned rgb);

// A fake Douyin web site and media host on one trusted HTTPS test server (call UseTestCa
// first):
//   /douyin/share/mix      answers 302 naming the collection's "share/mix/detail/<id>/"
//   /douyin/share/video    answers 302 naming a single video
//   /douyin/share/to/<n>   answers 302 naming the n-th target given to shareLinkTo
//   /collection/<id>[/<n>] the collection's pages (or the captcha page while blocked)
//   /media/<name>          bytes set with setMedia, 404 otherwise
// Episodes made by setEpisodes point at /media/<n>.mp4, <n>.jpg and <n>.mp3 here.
class FakeCollectionSite {
 public:
  FakeCollectionSite();

  std::string origin() const { return m_server.baseUrl(); }
  std::string collectionLink() const { return origin() + "/douyin/share/mix"; }
  std::string videoLink() const { return origin() + "/douyin/share/video"; }
  // A share link here whose answer redirects to target, as the short-link host does.
  std::string shareLinkTo(const std::string& target);

  // Edit before requests are made.
  FakeCollection& collection() { return m_collection; }
  const FakeCollection& collection() const { return m_collection; }
  // count episodes described as EpisodeTitle(n) and an emoji, media here, every third landscape;
  // the total is set to count. Each episode's media is served; a cover is a real JPEG.
  void setEpisodes(int count);
  void setMedia(const std::string& name, std::string bytes);
  void removeMedia(const std::string& name);
  // Media answers send at most this many bytes a second (0: at full speed), so that a
  // download can be watched and stopped while it runs.
  void setMediaPace(int bytesPerSecond);
  // While blocked, collection pages answer with a captcha page.
  void setBlocked(bool blocked);

  // Paths of the collection pages requested so far, in order.
  std::vector<std::string> pageRequests() const;
  // The Cookie header of each collection page request, in order.
  std::vector<std::string> pageCookies() const;

 private:
  TestServer m_server{TestTls::Trusted};
  FakeCollection m_collection;
  mutable std::mutex m_mutex;  // guards everything below
  std::map<std::string, std::string> m_media;
  std::vector<std::string> m_shareTargets;
  bool m_blocked = false;
  int m_mediaPace = 0;
  std::vector<std::string> m_pageRequests;
  std::vector<std::string> m_pageCookies;
};

}  // namespace shiliu::test
