#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <vector>

namespace shiliu {

class BrowserEventSink;

// The object the page's capture script talks to over the web channel. It hands each
// reported response to the sink and keeps, per ticket, the tags a body is wanted for.
// Everything arriving here comes from the page, so nothing is trusted: unknown tickets
// are ignored and the number of open tickets is bounded.
class CaptureBridge : public QObject {
  Q_OBJECT

 public:
  explicit CaptureBridge(QObject* parent = nullptr);

  // Not owned; nullptr stops the notifications.
  void setSink(BrowserEventSink* sink) { m_sink = sink; }

  // A response arrived in the page. Returns the ticket under which the page is to send its
  // body, or 0 when no body is wanted.
  Q_INVOKABLE int responseSeen(const QString& url, const QString& type);
  // The body for a ticket of responseSeen.
  Q_INVOKABLE void responseBody(int ticket, const QString& body);
  // The response of a ticket had no body the page could read as text.
  Q_INVOKABLE void responseDropped(int ticket);

 private:
  BrowserEventSink* m_sink = nullptr;
  std::map<int, std::vector<int>> m_wanted;  // ticket -> tags
  int m_nextTicket = 1;
};

}  // namespace shiliu
