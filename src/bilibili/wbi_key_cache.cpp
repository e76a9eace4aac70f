/*
 * Keeps one day's signing keys for the whole process behind a mutex. `keys` calls the caller's
 * fetch only on a new UTC day, an empty cache or a refresh.
 */
#include "bilibili/wbi_key_cache.h"

#include <QDate>
#include <QDateTime>

namespace shiliu {

WbiKeyCache& WbiKeyCache::instance() {
  static WbiKeyCache cache;
  return cache;
}

WbiKeys WbiKeyCache::keys(const std::string& day, const Fetch& fetch, bool refresh) {
  std::lock_guard lock(m_mutex);
  if (refresh || m_day != day || m_keys.empty()) {
    WbiKeys fetched = fetch();
    // An empty fetch is returned without touching the cache, so the earlier keys and their day
    // stay.
    if (fetched.empty()) return fetched;
    m_keys = std::move(fetched);
    m_day = day;
  }
  return m_keys;
}

void WbiKeyCache::clear() {
  std::lock_guard lock(m_mutex);
  m_day.clear();
  m_keys = {};
}

std::string WbiKeyCache::today() {
  return QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate).toStdString();
}

}  // namespace shiliu
