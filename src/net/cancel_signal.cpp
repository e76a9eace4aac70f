#include "net/cancel_signal.h"

#include <sys/socket.h>
#include <unistd.h>

namespace shiliu {
namespace {

curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
  const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd < 0) return CURL_SOCKET_BAD;
  static_cast<CancelSignal*>(user)->addSocket(fd);
  return fd;
}

int CloseSocket(void* user, curl_socket_t fd) {
  static_cast<CancelSignal*>(user)->removeSocket(fd);
  return ::close(fd);
}

}  // namespace

void AttachCancelSignal(CURL* handle, CancelSignal* signal) {
  if (signal == nullptr) return;
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, signal);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, signal);
}

void CancelSignal::cancel() {
  std::lock_guard lock(m_mutex);
  m_cancelled = true;
  // shutdown() wakes every blocked call on the socket but leaves the descriptor open, so
  // it cannot hit a descriptor that was closed and reused: closing goes through
  // removeSocket, which takes the same lock.
  for (int fd : m_sockets) ::shutdown(fd, SHUT_RDWR);
  m_wake.notify_all();
}

bool CancelSignal::cancelled() const {
  std::lock_guard lock(m_mutex);
  return m_cancelled;
}

bool CancelSignal::waitFor(std::chrono::milliseconds time) {
  std::unique_lock lock(m_mutex);
  return m_wake.wait_for(lock, time, [this] { return m_cancelled; });
}

void CancelSignal::addSocket(int fd) {
  std::lock_guard lock(m_mutex);
  m_sockets.insert(fd);
  if (m_cancelled) ::shutdown(fd, SHUT_RDWR);
}

void CancelSignal::removeSocket(int fd) {
  std::lock_guard lock(m_mutex);
  m_sockets.erase(fd);
}

}  // namespace shiliu
