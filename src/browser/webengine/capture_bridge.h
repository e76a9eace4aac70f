#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <vector>

#include "browser/webengine/capture_origins.h"

namespace shiliu {

class BrowserEventSink;

// The object the page's capture script talks to over the web channel. It hands each
// reported response to the sink and keeps, per ticket, the tags a body is wanted for.
// Everything arriving here comes from the page, so nothing is trusted: only a page on an
// allowed origin is heard, unknown tickets are ignored and the number of open tickets is
// bounded.
class CaptureBridge : public QObject {
  Q_OBJECT

 public:
  explicit CaptureBridge(QObject* parent = nullptr);

  // Not owned; nullptr stops the notifications.
  void setSink(BrowserEventSink* sink) { m_sink = sink; }
  // The address of the page shown now, asked on every call from the page.
  void setPageUrl(std::function<QUrl()> pageUrl) { m_pageUrl = std::move(pageUrl); }
  void allowOriginForTesting(const QUrl& origin) { m_origins.allowForTesting(origin); }

  // A response arrived in the page. Returns the ticket under which the page is to send its
  // body, or 0 when no body is wanted.
  Q_INVOKABLE int responseSeen(const QString& url, const QString& type);
  // The body for a ticket of responseSeen.
  Q_INVOKABLE void responseBody(int ticket, const QString& body);
  // The response of a ticket had no body the page could read as text.
  Q_INVOKABLE void responseDropped(int ticket);

 private:
  bool pageAllowed() const;

  BrowserEventSink* m_sink = nullptr;
  std::function<QUrl()> m_pageUrl;
  CaptureOrigins m_origins;
  std::map<int, std::vector<int>> m_wanted;  // ticket -> tags
  int m_nextTicket = 1;
};

}  // namespace shiliu
