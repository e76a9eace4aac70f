#include "player/media_backend.h"

#include <QByteArray>
#include <QtGlobal>

namespace shiliu {

void PreferGStreamerBackend() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

}  // namespace shiliu
