#include "app/module_paths.h"

#include <QFileInfo>
#include <QString>

#include "app/paths.h"

namespace shiliu {

std::vector<std::string> ModulePaths(const std::string& fileName) {
  const QString programDir = QString::fromStdString(ExecutableDirectory());
  const QString file = QString::fromStdString(fileName);
  return {
      (programDir + QLatin1Char('/') + file).toStdString(),
      (programDir + QStringLiteral("/../" SHILIU_INSTALL_LIBDIR "/shiliu/") + file).toStdString()};
}

std::string FirstModuleFile(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const QFileInfo info(QString::fromStdString(path));
    if (info.isFile()) return info.absoluteFilePath().toStdString();
  }
  return {};
}

std::string LoaderReason(const std::string& message) {
  const std::size_t open = message.find(": (");
  if (open != std::string::npos && message.size() > open + 3 && message.back() == ')')
    return message.substr(open + 3, message.size() - open - 4);
  return message;
}

}  // namespace shiliu
