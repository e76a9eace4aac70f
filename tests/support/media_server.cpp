#include "support/media_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace shiliu::test {
namespace {

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

}  // namespace

MediaServer::MediaServer(Handler handler) : m_handler(std::move(handler)) {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (m_listenFd < 0 ||
      ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(m_listenFd, 64) != 0 ||
      ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("media test server could not listen on 127.0.0.1");
  }
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] { acceptLoop(); });
}

MediaServer::~MediaServer() {
  m_stop = true;
  m_thread.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(m_mutex);
    connections.swap(m_connections);
  }
  for (auto& connection : connections) connection.join();
  ::close(m_listenFd);
}

std::string MediaServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string MediaServer::otherHostUrl(const std::string& path) const {
  return "http://localhost:" + std::to_string(m_port) + path;
}

std::vector<RecordedRequest> MediaServer::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

int MediaServer::requestCount(const std::string& method) const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(),
                                        [&](const auto& r) { return r.method() == method; }));
}

void MediaServer::acceptLoop() {
  pollfd entry{m_listenFd, POLLIN, 0};
  while (!m_stop) {
    if (::poll(&entry, 1, 20) <= 0) continue;
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(m_mutex);
    m_connections.emplace_back([this, fd] {
      answer(fd);
      ::close(fd);
    });
  }
}

void MediaServer::answer(int fd) {
  auto waitReadable = [this](int socket) {
    pollfd entry{socket, POLLIN, 0};
    while (!m_stop) {
      if (::poll(&entry, 1, 20) > 0) return true;
    }
    return false;
  };
  const auto request = ReadRecordedRequest(fd, waitReadable);
  if (!request) return;
  int index = 0;
  {
    std::lock_guard lock(m_mutex);
    index = static_cast<int>(m_requests.size());
    m_requests.push_back(*request);
  }
  const int now = ++m_atOnce;
  int most = m_mostAtOnce;
  while (now > most && !m_mostAtOnce.compare_exchange_weak(most, now)) {
  }

  const MediaAnswer reply = m_handler(*request, index);
  const auto until = std::chrono::steady_clock::now() + reply.delay;
  while (!m_stop && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\n";
  for (const auto& line : reply.headerLines) head += line + "\r\n";
  const std::int64_t length = reply.declaredLength >= 0
                                  ? reply.declaredLength
                                  : static_cast<std::int64_t>(reply.body.size());
  head += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
  if (SendAll(fd, head) && !reply.headOnly && request->method() != "HEAD") {
    std::string_view body = reply.body;
    if (reply.cutAfter >= 0 && static_cast<std::int64_t>(body.size()) > reply.cutAfter) {
      body = body.substr(0, static_cast<size_t>(reply.cutAfter));
    }
    // Paced in slices of a twentieth of a second.
    const size_t slice = reply.bytesPerSecond > 0
                             ? std::max<size_t>(static_cast<size_t>(reply.bytesPerSecond / 20), 1)
                             : body.size();
    auto next = std::chrono::steady_clock::now();
    while (!body.empty() && !m_stop) {
      const size_t piece = std::min(slice, body.size());
      if (!SendAll(fd, body.substr(0, piece))) break;
      body.remove_prefix(piece);
      if (reply.bytesPerSecond > 0) {
        next += std::chrono::milliseconds(50);
        std::this_thread::sleep_until(next);
      }
    }
  }
  --m_atOnce;
}

MediaAnswer MediaServer::Serve(const std::string& resource, const RecordedRequest& request,
                               const std::string& contentType, const std::string& etag) {
  const auto size = static_cast<std::int64_t>(resource.size());
  MediaAnswer answer;
  answer.headerLines = {"Content-Type: " + contentType, "Accept-Ranges: bytes"};
  if (!etag.empty()) answer.headerLines.push_back("ETag: " + etag);
  std::int64_t start = 0;
  std::int64_t end = size;
  const auto range = request.header("Range");
  const auto ifRange = request.header("If-Range");
  const bool sameVersion = !ifRange || etag.empty() || *ifRange == etag;
  if (range && range->starts_with("bytes=") && sameVersion) {
    start = std::stoll(range->substr(6));
    if (start >= size) {
      answer.status = 416;
      answer.headerLines.push_back("Content-Range: bytes */" + std::to_string(size));
      return answer;
    }
    const auto dash = range->find('-');
    if (dash != std::string::npos && dash + 1 < range->size()) {
      end = std::min<std::int64_t>(size, std::stoll(range->substr(dash + 1)) + 1);
    }
    answer.status = 206;
    answer.headerLines.push_back("Content-Range: bytes " + std::to_string(start) + "-" +
                                 std::to_string(end - 1) + "/" + std::to_string(size));
  }
  if (request.method() == "HEAD") {
    answer.declaredLength = end - start;
    answer.headOnly = true;
    return answer;
  }
  answer.body = resource.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  return answer;
}

}  // namespace shiliu::test
