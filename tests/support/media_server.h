#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/raw_http_server.h"

namespace shiliu::test {

// How a MediaServer answers one request.
struct MediaAnswer {
  int status = 200;
  std::vector<std::string> headerLines;  // besides Content-Length and Connection
  std::string body;
  // Declared Content-Length; the body's size when negative.
  std::int64_t declaredLength = -1;
  std::chrono::milliseconds delay{0};  // before the status line
  std::int64_t bytesPerSecond = 0;     // body pace per connection; 0 for full speed
  std::int64_t cutAfter = -1;          // close the connection after this many body bytes
  bool headOnly = false;               // send the head but no body (a HEAD answer)
};

// An HTTP/1.1 media server on 127.0.0.1 that serves every connection on a thread of its
// own, one request per connection, so that parallel downloads really run in parallel.
// It records the requests, counts the connections served at once, and its answers can
// be slow, paced, cut short or errors.
class MediaServer {
 public:
  // index counts the requests, from 0, in the order they arrived.
  using Handler = std::function<MediaAnswer(const RecordedRequest&, int index)>;

  explicit MediaServer(Handler handler);
  ~MediaServer();
  MediaServer(const MediaServer&) = delete;
  MediaServer& operator=(const MediaServer&) = delete;

  std::string url(const std::string& path) const;
  // Same server under another host name (localhost instead of 127.0.0.1).
  std::string otherHostUrl(const std::string& path) const;

  std::vector<RecordedRequest> requests() const;
  int requestCount(const std::string& method) const;
  // Most connections that were being answered at the same moment.
  int mostAtOnce() const { return m_mostAtOnce; }

  // Answers a GET or HEAD for resource the way file servers do: HEAD gives the size,
  // "Range: bytes=N-" a 206 with the rest and "bytes=N-M" with those bytes (416 past the
  // end), no range a 200. With an etag, the answer carries it, and a range whose If-Range
  // names another version is answered with the whole resource (200).
  static MediaAnswer Serve(const std::string& resource, const RecordedRequest& request,
                           const std::string& contentType = "video/mp4",
                           const std::string& etag = "");

 private:
  void acceptLoop();
  void answer(int fd);

  Handler m_handler;
  int m_listenFd = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::vector<RecordedRequest> m_requests;
  std::vector<std::thread> m_connections;
  std::atomic<int> m_atOnce{0};
  std::atomic<int> m_mostAtOnce{0};
  std::thread m_thread;
};

}  // namespace shiliu::test
