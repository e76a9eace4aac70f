#pragma once

#include <QByteArray>
#include <QThread>
#include <string>

class QTcpServer;

namespace shiliu::test {

// Serves one file over plain HTTP on 127.0.0.1 from a thread of its own, the way a media
// server does: byte ranges are answered with 206 and Content-Range, so a player can seek
// and start over. Any other path gets 404.
class MediaServer {
 public:
  MediaServer(std::string path, QByteArray body, QByteArray contentType);
  ~MediaServer();
  MediaServer(const MediaServer&) = delete;
  MediaServer& operator=(const MediaServer&) = delete;

  // Address of path on this server, e.g. url("/clip.mp4").
  std::string url(const std::string& path) const;

 private:
  QThread m_thread;
  QTcpServer* m_server;  // lives in m_thread
  quint16 m_port = 0;
};

}  // namespace shiliu::test
