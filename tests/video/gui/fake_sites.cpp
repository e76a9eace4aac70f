/*
 * Runs four local servers standing in for the share-link host, the Douyin site, the parsing
 * service and the media host; each handler logs the request it received and answers from state the
 * test can change between requests. One mutex guards the answers, the media table and the four
 * logs, since the handlers run on the servers' threads while the test thread sets answers and
 * reads logs. The constructor wires the handlers, starts the servers, then loads a default video:
 * a redirect body naming one identifier, the fixture page and three media files.
 */
#include "video/gui/fake_sites.h"

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/test_ca.h"

namespace shiliu::test {

namespace {

// A single-colour JPEG of the given size, encoded in memory through a QBuffer so no file is
// written.
std::string EncodedImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0xC0, 0x39, 0x2B));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes.toStdString();
}

// The modulo binds to i * 7 before the seed is added, so byte i is seed + (7i mod 251); for
// example i = 40 gives seed + 29, since 280 mod 251 is 29. Different seeds give different contents
// of the same length.
std::string Pattern(size_t size, char seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
  return bytes;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

FakeSites::FakeSites()
    : m_service([this](const RecordedRequest& request) {
        // Each header line is split at its first colon and the value's leading spaces dropped; a
        // line without a colon is skipped, and a name followed only by spaces keeps an empty
        // value.
        Request seen{request.target(), {}};
        for (const std::string& line : request.headerLines) {
          size_t colon = line.find(':');
          if (colon == std::string::npos) continue;
          size_t value = line.find_first_not_of(' ', colon + 1);
          seen.headers.emplace(line.substr(0, colon),
                               value == std::string::npos ? "" : line.substr(value));
        }
        std::lock_guard lock(m_mutex);
        m_serviceLog.push_back(std::move(seen));
        // The answer is read under the same lock as the log, so a setServiceAnswer between
        // requests does not race a reply.
        return RawResponse{RawHttpServer::Reply(200, m_serviceAnswer,
                                                {"Content-Type: application/json; charset=utf-8"})};
      }) {
  UseTestCa();
  m_share.server().Get(
      R"(/douyin/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        // record takes the mutex itself, so it is called before this handler's own lock_guard;
        // std::mutex is not recursive, and the reverse order would deadlock.
        record(m_shareLog, req);
        std::lock_guard lock(m_mutex);
        res.status = 302;
        // Following it would reach the Douyin site's share page, which must never be asked for.
        res.set_header("Location", m_douyin.url("/share/video/redirect-followed/"));
        res.set_header("Set-Cookie", "ttwid=1share; Path=/; HttpOnly");
        res.set_content(m_shareAnswer, "text/html; charset=utf-8");
      });
  m_douyin.server().Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    record(m_douyinLog, req);
    std::lock_guard lock(m_mutex);
    res.set_content(m_page, "text/html; charset=utf-8");
  });
  m_media.server().Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    record(m_mediaLog, req);
    std::lock_guard lock(m_mutex);
    // The large resource is checked before the table, so a path set through both setLargeMedia and
    // setMedia is served as the generated stream.
    if (req.path == m_largePath) {
      res.set_content_provider(m_largeSize, "video/mp4",
                               [](size_t offset, size_t length, httplib::DataSink& sink) {
                                 static const std::string chunk = Pattern(1 << 16, 'L');
                                 // Each call serves at most up to the end of the 64 KiB pattern:
                                 // at offset 70000, start is 4464 and count at most 61072. The
                                 // sink's result is returned, so a failed write stops the
                                 // transfer.
                                 size_t start = offset % chunk.size();
                                 size_t count = std::min(length, chunk.size() - start);
                                 // Paced like a fast network, so the transfer lasts a while.
                                 std::this_thread::sleep_for(std::chrono::microseconds(500));
                                 return sink.write(chunk.data() + start, count);
                               });
      return;
    }
    // req.path excludes the query, so any query on a known path gets the same bytes; the first
    // entry with that path wins.
    for (const MediaFile& file : m_mediaFiles) {
      if (file.path == req.path) return res.set_content(file.bytes, file.contentType);
    }
    res.status = 404;
    res.set_content("<html>404 Not Found</html>", "text/html");
  });
  m_share.start();
  m_douyin.start();
  m_media.start();

  // Defaults loaded once the servers run: a share answer naming one video, the fixture page
  // pointed at this media host, and the video, portrait cover and music at the paths that page
  // names.
  m_shareAnswer = VideoRedirect("7312345678901234567");
  m_page = fixturePage();
  const std::string binary = "application/octet-stream";
  m_mediaFiles = {{"/aweme/v1/play/", VideoBytes(), binary},
                  {"/obj/tos-cn-p-0015/oQAbCdEfGh~tplv-dy-360p.jpeg", PortraitCover(), binary},
                  {"/obj/ies-music/7312345000000000001.mp3", MusicBytes(), binary}};
}

// The "/douyin/<code>/" path is what the share host's "/douyin/.*" route matches.
std::string FakeSites::shareLink(const std::string& code) const {
  return m_share.url("/douyin/" + code + "/");
}

std::string FakeSites::mediaHost() const { return "127.0.0.1:" + std::to_string(m_media.port()); }

void FakeSites::setShareAnswer(std::string body) {
  std::lock_guard lock(m_mutex);
  m_shareAnswer = std::move(body);
}

void FakeSites::setVideoPage(std::string page) {
  std::lock_guard lock(m_mutex);
  m_page = std::move(page);
}

void FakeSites::setServiceAnswer(std::string answer) {
  std::lock_guard lock(m_mutex);
  m_serviceAnswer = std::move(answer);
}

// Replacing in place keeps one entry per path, so a later setMedia overrides an earlier one
// instead of being shadowed by it in the first-match lookup.
void FakeSites::setMedia(const std::string& path, std::string bytes, std::string contentType) {
  std::lock_guard lock(m_mutex);
  for (MediaFile& file : m_mediaFiles) {
    if (file.path == path) {
      file.bytes = std::move(bytes);
      file.contentType = std::move(contentType);
      return;
    }
  }
  m_mediaFiles.push_back({path, std::move(bytes), std::move(contentType)});
}

void FakeSites::setLargeMedia(const std::string& path, size_t size) {
  std::lock_guard lock(m_mutex);
  m_largePath = path;
  m_largeSize = size;
}

std::string FakeSites::fixturePage(const std::string& name) const {
  std::ifstream in(std::string(SHILIU_TEST_DATA_DIR) + "/video/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ReplaceAll(text.str(), "MEDIA_HOST", mediaHost());
}

// The identifier appears only in this body text, not in the Location header the share handler
// sends with it.
std::string FakeSites::VideoRedirect(const std::string& id) {
  return "<a href=\"https://www.iesdouyin.com/share/video/" + id +
         "/?region=CN&mid=7312345000000000001&u_code=0&titleType=title&from_ssr=1&app=aweme"
         "\">Found</a>.\n\n";
}

void FakeSites::record(std::vector<Request>& log, const httplib::Request& request) {
  std::lock_guard lock(m_mutex);
  log.push_back({request.target, request.headers});
}

// Each log getter returns a copy taken under the lock, so the caller holds a stable snapshot while
// the servers go on appending.
std::vector<FakeSites::Request> FakeSites::shareRequests() const {
  std::lock_guard lock(m_mutex);
  return m_shareLog;
}

std::vector<FakeSites::Request> FakeSites::douyinRequests() const {
  std::lock_guard lock(m_mutex);
  return m_douyinLog;
}

std::vector<FakeSites::Request> FakeSites::serviceRequests() const {
  std::lock_guard lock(m_mutex);
  return m_serviceLog;
}

std::vector<FakeSites::Request> FakeSites::mediaRequests() const {
  std::lock_guard lock(m_mutex);
  return m_mediaLog;
}

// Function-local statics: each set of bytes is built once, on first use, and every call returns
// the same bytes, so tests can compare what was saved with what was served.
const std::string& FakeSites::PortraitCover() {
  static const std::string bytes = EncodedImage(1080, 1920);
  return bytes;
}

const std::string& FakeSites::LandscapeCover() {
  static const std::string bytes = EncodedImage(1920, 1080);
  return bytes;
}

const std::string& FakeSites::VideoBytes() {
  static const std::string bytes = Pattern(300'000, 'v');
  return bytes;
}

const std::string& FakeSites::MusicBytes() {
  static const std::string bytes = Pattern(40'000, 'm');
  return bytes;
}

}  // namespace shiliu::test
