#include "browser/webengine/web_engine_start.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace shiliu {

void StartWebEngineOnce() {
  static const bool started = [] {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QtWebEngineQuick::initialize();
    return true;
  }();
  (void)started;
}

}  // namespace shiliu
