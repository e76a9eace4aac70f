#include "support/raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace shiliu::test {
namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 206:
      return "Partial Content";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 416:
      return "Range Not Satisfiable";
    default:
      return "Status";
  }
}

}  // namespace

std::string RecordedRequest::method() const { return requestLine.substr(0, requestLine.find(' ')); }

std::string RecordedRequest::target() const {
  const auto start = requestLine.find(' ');
  if (start == std::string::npos) return {};
  const auto end = requestLine.find(' ', start + 1);
  return requestLine.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& line : headerLines) {
    const auto colon = line.find(':');
    if (colon != std::string::npos && EqualsNoCase(Trim(line.substr(0, colon)), name)) {
      return Trim(std::string_view(line).substr(colon + 1));
    }
  }
  return std::nullopt;
}

std::vector<std::string> RecordedRequest::headerNames() const {
  std::vector<std::string> names;
  for (const auto& line : headerLines) names.push_back(line.substr(0, line.find(':')));
  return names;
}

std::optional<RecordedRequest> ReadRecordedRequest(int fd,
                                                   const std::function<bool(int)>& waitReadable) {
  std::string data;
  char chunk[4096];
  auto headEnd = std::string::npos;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (!waitReadable(fd)) return std::nullopt;
    const auto got = ::recv(fd, chunk, sizeof(chunk), 0);
    if (got <= 0) return std::nullopt;
    data.append(chunk, static_cast<size_t>(got));
  }
  RecordedRequest request;
  size_t lineStart = 0;
  while (lineStart < headEnd) {
    const auto lineEnd = data.find("\r\n", lineStart);
    std::string line = data.substr(lineStart, lineEnd - lineStart);
    if (request.requestLine.empty()) {
      request.requestLine = std::move(line);
    } else {
      request.headerLines.push_back(std::move(line));
    }
    lineStart = lineEnd + 2;
  }
  const auto length = request.header("Content-Length");
  const size_t bodyLength = length ? std::strtoull(length->c_str(), nullptr, 10) : 0;
  request.body = data.substr(headEnd + 4);
  while (request.body.size() < bodyLength) {
    if (!waitReadable(fd)) return std::nullopt;
    const auto got = ::recv(fd, chunk, sizeof(chunk), 0);
    if (got <= 0) return std::nullopt;
    request.body.append(chunk, static_cast<size_t>(got));
  }
  return request;
}

RawHttpServer::RawHttpServer(Handler handler) : m_handler(std::move(handler)) {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (m_listenFd < 0 ||
      ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(m_listenFd, 16) != 0 ||
      ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("raw test server could not listen on 127.0.0.1");
  }
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] { serve(); });
}

RawHttpServer::~RawHttpServer() {
  m_stop = true;
  m_thread.join();
  ::close(m_listenFd);
}

std::vector<RecordedRequest> RawHttpServer::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

std::string RawHttpServer::Reply(int status, std::string_view body,
                                 const std::vector<std::string>& headerLines) {
  std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
  for (const auto& line : headerLines) reply += line + "\r\n";
  reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  reply += body;
  return reply;
}

// Polls in short steps so that the destructor's stop request is seen promptly.
bool RawHttpServer::waitReadable(int fd) {
  pollfd entry{fd, POLLIN, 0};
  while (!m_stop) {
    if (::poll(&entry, 1, 20) > 0) return true;
  }
  return false;
}

void RawHttpServer::serve() {
  while (waitReadable(m_listenFd)) {
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    if (auto request = readRequest(fd)) {
      {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(*request);
      }
      const RawResponse response = m_handler(*request);
      std::string_view rest = response.bytes;
      while (!rest.empty()) {
        const auto sent = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent <= 0) break;
        rest.remove_prefix(static_cast<size_t>(sent));
      }
      if (response.hold) holdUntilStopped(fd);
    }
    ::close(fd);
  }
}

std::optional<RecordedRequest> RawHttpServer::readRequest(int fd) {
  return ReadRecordedRequest(fd, [this](int socket) { return waitReadable(socket); });
}

void RawHttpServer::holdUntilStopped(int fd) {
  char sink[4096];
  // Reading keeps the socket drained; a client that gives up closes it, which ends the hold.
  while (waitReadable(fd)) {
    if (::recv(fd, sink, sizeof(sink), 0) <= 0) return;
  }
}

}  // namespace shiliu::test
