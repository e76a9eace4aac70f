#pragma once

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace shiliu {

// Stops a running transfer from another thread at once. A transfer registers the sockets
// it opens; cancel() marks the signal and shuts those sockets down, so a transfer blocked
// in connect or receive returns immediately instead of at its next progress callback.
// Also serves as an interruptible sleep for the waits between attempts. Thread-safe.
class CancelSignal {
 public:
  void cancel();
  bool cancelled() const;

  // Sleeps for the given time; returns true at once when the signal is (or gets) cancelled.
  bool waitFor(std::chrono::milliseconds time);

  // Called by the transfer when it opens and closes a socket.
  void addSocket(int fd);
  void removeSocket(int fd);

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_cancelled = false;
  std::set<int> m_sockets;
};

// Makes the transfer on handle open and close its sockets through signal, so that
// cancelling the signal shuts them down. Does nothing for a null signal.
void AttachCancelSignal(CURL* handle, CancelSignal* signal);

}  // namespace shiliu
