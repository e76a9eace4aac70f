#pragma once

#include <QUrl>

namespace shiliu {

// The pages whose responses the capture accepts: https pages of the Douyin web sites
// (douyin.com, iesdouyin.com and their subdomains). Any other page shown in the browser,
// a link followed or an advert opened, cannot feed the capture.
class CaptureOrigins {
 public:
  bool allows(const QUrl& page) const;

  // Adds one exact origin (scheme, host and port) for tests, whose pages are served from
  // 127.0.0.1; an invalid URL removes it again.
  void allowForTesting(const QUrl& origin) { m_testOrigin = origin; }

 private:
  QUrl m_testOrigin;
};

}  // namespace shiliu
