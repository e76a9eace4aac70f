#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/ui_thread.h"

namespace shiliu::ui {

std::string ClipboardText() {
  return CallOnUi(
      []() -> std::string { return QGuiApplication::clipboard()->text().toStdString(); });
}

void SetClipboardText(const std::string& text) {
  CallOnUi([text] { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); });
}

}  // namespace shiliu::ui
