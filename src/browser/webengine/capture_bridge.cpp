#include "browser/webengine/capture_bridge.h"

#include <climits>

#include "browser/browser_event_sink.h"

namespace shiliu {

namespace {
// A page that reports responses and never sends their bodies cannot make the map grow
// without end; the oldest tickets go first.
constexpr size_t kMaxOpenTickets = 512;
}  // namespace

CaptureBridge::CaptureBridge(QObject* parent) : QObject(parent) {}

bool CaptureBridge::pageAllowed() const { return m_pageUrl && m_origins.allows(m_pageUrl()); }

int CaptureBridge::responseSeen(const QString& url, const QString& type) {
  if (!m_sink || !pageAllowed()) return 0;
  std::vector<int> tags = m_sink->OnResponsePaused(url.toStdString(), type.toStdString());
  if (tags.empty()) return 0;
  if (m_wanted.size() >= kMaxOpenTickets) m_wanted.erase(m_wanted.begin());
  const int ticket = m_nextTicket;
  m_nextTicket = m_nextTicket == INT_MAX ? 1 : m_nextTicket + 1;
  m_wanted[ticket] = std::move(tags);
  return ticket;
}

void CaptureBridge::responseBody(int ticket, const QString& body) {
  auto found = m_wanted.find(ticket);
  if (found == m_wanted.end()) return;
  // The ticket was given to an allowed page; the page shown now must be one too.
  if (!pageAllowed()) {
    m_wanted.erase(found);
    return;
  }
  const std::vector<int> tags = std::move(found->second);
  m_wanted.erase(found);
  const std::string bytes = body.toStdString();
  // The sink may detach itself from inside a call.
  for (int tag : tags) {
    if (!m_sink) break;
    m_sink->OnResponseBody(tag, bytes);
  }
}

void CaptureBridge::responseDropped(int ticket) { m_wanted.erase(ticket); }

}  // namespace shiliu
