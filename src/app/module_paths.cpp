#include "app/module_paths.h"

#include <QCoreApplication>
#include <QString>

namespace shiliu {

std::vector<std::string> ModulePaths(const std::string& fileName) {
  const QString programDir = QCoreApplication::applicationDirPath();
  const QString file = QString::fromStdString(fileName);
  return {
      (programDir + QLatin1Char('/') + file).toStdString(),
      (programDir + QStringLiteral("/../" SHILIU_INSTALL_LIBDIR "/shiliu/") + file).toStdString()};
}

}  // namespace shiliu
