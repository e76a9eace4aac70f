#include "browser/webengine/capture_origins.h"

#include <QString>
#include <QStringList>

namespace shiliu {

namespace {

int PortOf(const QUrl& url) {
  if (url.scheme() == QLatin1String("https")) return url.port(443);
  if (url.scheme() == QLatin1String("http")) return url.port(80);
  return url.port();
}

bool SameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() && PortOf(a) == PortOf(b);
}

}  // namespace

bool CaptureOrigins::allows(const QUrl& page) const {
  if (!page.isValid()) return false;
  if (m_testOrigin.isValid() && SameOrigin(page, m_testOrigin)) return true;
  if (page.scheme() != QLatin1String("https")) return false;
  // QUrl gives the host lower-cased; a fully qualified name ends in a dot.
  QString host = page.host();
  if (host.endsWith(QLatin1Char('.'))) host.chop(1);
  for (const QString& site : {QStringLiteral("douyin.com"), QStringLiteral("iesdouyin.com")})
    if (host == site || host.endsWith(QLatin1Char('.') + site)) return true;
  return false;
}

}  // namespace shiliu
