#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace shiliu::test {

// One request as it arrived on the wire.
struct RecordedRequest {
  std::string requestLine;               // "GET /path HTTP/1.1"
  std::vector<std::string> headerLines;  // in wire order, without the line ends
  std::string body;

  std::string method() const;
  std::string target() const;  // the request line's second word
  // Value of the first header of this name (any case), spaces trimmed; none when absent.
  std::optional<std::string> header(std::string_view name) const;
  // Header names in wire order, as spelled on the wire.
  std::vector<std::string> headerNames() const;
};

// Reads one request (head and Content-Length body) from a connected socket; waitReadable
// blocks until the socket has data and returns false to give up.
std::optional<RecordedRequest> ReadRecordedRequest(int fd,
                                                   const std::function<bool(int)>& waitReadable);

// What the server does with one connection after reading its request.
struct RawResponse {
  std::string bytes;  // sent exactly as they stand
  bool hold = false;  // then keep the connection open and silent until the server stops
};

// A minimal HTTP/1.1 server on 127.0.0.1 and a free port that records each request's
// header lines in wire order (which httplib does not keep) and answers with whatever
// bytes the handler returns, so tests can also send broken, stalled or cut answers.
// It serves one connection at a time and one request per connection, then closes it.
class RawHttpServer {
 public:
  using Handler = std::function<RawResponse(const RecordedRequest&)>;

  explicit RawHttpServer(Handler handler);
  ~RawHttpServer();
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  int port() const { return m_port; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
  std::string url(const std::string& path) const { return baseUrl() + path; }

  // Every complete request received so far, oldest first.
  std::vector<RecordedRequest> requests() const;

  // A complete answer: status line, the given header lines, Content-Length,
  // "Connection: close" and the body.
  static std::string Reply(int status, std::string_view body,
                           const std::vector<std::string>& headerLines = {});

 private:
  void serve();
  std::optional<RecordedRequest> readRequest(int fd);
  bool waitReadable(int fd);
  void holdUntilStopped(int fd);

  Handler m_handler;
  int m_listenFd = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::vector<RecordedRequest> m_requests;
  std::thread m_thread;
};

}  // namespace shiliu::test
