#pragma once

#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/raw_http_server.h"
#include "support/test_server.h"

namespace shiliu::test {

// The sites a single-video parse talks to, on 127.0.0.1: the share-link host (its answer
// is a redirect whose body names the video), the Douyin web site (the video page), the
// parsing service (a small JSON answer; a raw server, since the link it gets in its query
// is not encoded) and the media host (video, cover, music over HTTPS with the test CA,
// since the page's addresses get "https:" in front).
class FakeSites {
 public:
  struct Request {
    std::string target;  // path and query as sent
    httplib::Headers headers;
  };

  FakeSites();

  // A share link on the share host; its path holds "douyin".
  std::string shareLink(const std::string& code) const;
  // The Douyin web site's origin and the service's base address ("…/api/").
  std::string douyinSite() const { return m_douyin.baseUrl(); }
  std::string serviceBase() const { return m_service.url("/api/"); }
  // "127.0.0.1:<port>" of the media host.
  std::string mediaHost() const;
  std::string mediaUrl(const std::string& path) const { return m_media.url(path); }

  // The body of the share host's redirect answer, and the cookie it sets.
  void setShareAnswer(std::string body);
  // The video page the Douyin site serves for every modal_id.
  void setVideoPage(std::string page);
  void setServiceAnswer(std::string answer);
  // What the media host serves at path (any query), replacing what it served there, and
  // the type it names; unknown paths answer 404.
  void setMedia(const std::string& path, std::string bytes,
                std::string contentType = "application/octet-stream");
  // A large resource at path, generated while it is sent (size bytes of a pattern) at
  // about 128 MB a second.
  void setLargeMedia(const std::string& path, size_t size);

  // A page made from a fixture of tests/video/fixtures, its addresses pointing at the
  // media host.
  std::string fixturePage(const std::string& name = "douyin_video_page.html") const;
  // The body of a share link's redirect to the video with this identifier.
  static std::string VideoRedirect(const std::string& id);

  std::vector<Request> shareRequests() const;
  std::vector<Request> douyinRequests() const;
  std::vector<Request> serviceRequests() const;
  std::vector<Request> mediaRequests() const;

  // Bytes of the fixture's cover (1080 x 1920), video and music.
  static const std::string& PortraitCover();
  static const std::string& LandscapeCover();
  static const std::string& VideoBytes();
  static const std::string& MusicBytes();

 private:
  void record(std::vector<Request>& log, const httplib::Request& request);

  mutable std::mutex m_mutex;
  std::string m_shareAnswer;
  std::string m_page;
  std::string m_serviceAnswer;
  struct MediaFile {
    std::string path;
    std::string bytes;
    std::string contentType;
  };
  std::vector<MediaFile> m_mediaFiles;
  std::string m_largePath;
  size_t m_largeSize = 0;
  std::vector<Request> m_shareLog, m_douyinLog, m_serviceLog, m_mediaLog;

  TestServer m_share{TestTls::Plain};
  TestServer m_douyin{TestTls::Plain};
  RawHttpServer m_service;
  TestServer m_media{TestTls::Trusted};
};

}  // namespace shiliu::test
