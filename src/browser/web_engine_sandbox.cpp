#include "browser/web_engine_sandbox.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

namespace shiliu {

void ConfigureWebEngineSandbox() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArray("1"));
}

}  // namespace shiliu
