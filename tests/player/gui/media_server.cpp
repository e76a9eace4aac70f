#include "player/gui/media_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>
#include <utility>

namespace shiliu::test {
namespace {

struct Range {
  qsizetype first;
  qsizetype last;
};

// "bytes=a-b" or "bytes=a-" within a body of the given size; nullopt when absent or
// unsatisfiable (the request is then answered in full).
std::optional<Range> ParseRange(const QByteArray& header, qsizetype size) {
  if (!header.startsWith("bytes=")) return std::nullopt;
  const QList<QByteArray> parts = header.mid(6).split('-');
  if (parts.size() != 2) return std::nullopt;
  bool ok = false;
  const qsizetype first = parts[0].trimmed().toLongLong(&ok);
  if (!ok || first >= size) return std::nullopt;
  qsizetype last = size - 1;
  if (!parts[1].trimmed().isEmpty()) last = std::min(last, qsizetype(parts[1].toLongLong()));
  if (last < first) return std::nullopt;
  return Range{first, last};
}

QByteArray Answer(const QByteArray& request, const QByteArray& servedPath, const QByteArray& body,
                  const QByteArray& contentType) {
  const QList<QByteArray> lines = request.split('\n');
  const QList<QByteArray> startLine = lines.value(0).trimmed().split(' ');
  if (startLine.value(1) != servedPath)
    return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

  std::optional<Range> range;
  for (const QByteArray& line : lines) {
    if (line.toLower().startsWith("range:")) range = ParseRange(line.mid(6).trimmed(), body.size());
  }
  QByteArray head;
  QByteArray part = body;
  if (range) {
    part = body.mid(range->first, range->last - range->first + 1);
    head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
           QByteArray::number(range->first) + "-" + QByteArray::number(range->last) + "/" +
           QByteArray::number(body.size()) + "\r\n";
  } else {
    head = "HTTP/1.1 200 OK\r\n";
  }
  return head + "Content-Type: " + contentType +
         "\r\nAccept-Ranges: bytes\r\nContent-Length: " + QByteArray::number(part.size()) +
         "\r\nConnection: close\r\n\r\n" + part;
}

}  // namespace

MediaServer::MediaServer(std::string path, QByteArray body, QByteArray contentType)
    : m_server(new QTcpServer) {
  m_server->listen(QHostAddress::LocalHost);
  m_port = m_server->serverPort();
  QObject::connect(m_server, &QTcpServer::newConnection, m_server,
                   [server = m_server, path = QByteArray::fromStdString(path),
                    body = std::move(body), contentType = std::move(contentType)] {
                     while (QTcpSocket* socket = server->nextPendingConnection()) {
                       QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                        &QObject::deleteLater);
                       QObject::connect(socket, &QTcpSocket::readyRead, socket, [=] {
                         const QByteArray request = socket->peek(socket->bytesAvailable());
                         if (!request.contains("\r\n\r\n")) return;
                         socket->readAll();
                         socket->write(Answer(request, path, body, contentType));
                         socket->disconnectFromHost();
                       });
                     }
                   });
  // The player reads from its own threads while the test's thread waits on it; serving
  // from a thread of our own keeps the two from waiting on each other.
  m_server->moveToThread(&m_thread);
  m_thread.start();
}

MediaServer::~MediaServer() {
  // Objects of a thread without a running loop are deleted when the thread finishes.
  m_server->deleteLater();
  m_thread.quit();
  m_thread.wait();
}

std::string MediaServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace shiliu::test
