#include "ui/resource_bytes.h"

#include <QFile>

namespace shiliu::ui {

std::string ResourceBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::string DefaultCoverBytes() {
  return ResourceBytes(QStringLiteral(":/images/default_cover.png"));
}

const std::string& QuoteText() {
  static const std::string text = ResourceBytes(QStringLiteral(":/quotes.txt"));
  return text;
}

}  // namespace shiliu::ui
