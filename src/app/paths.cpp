#include "app/paths.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <mutex>

namespace shiliu {
namespace {

std::mutex& OverrideLock() {
  static std::mutex lock;
  return lock;
}

std::string& Override() {
  static std::string directory;
  return directory;
}

std::string ExecutableDirectory() {
  if (QCoreApplication::instance() != nullptr) {
    return QCoreApplication::applicationDirPath().toStdString();
  }
  // Headless tools and tests run without an application object.
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

}  // namespace

std::string RunDirectory() {
  {
    std::lock_guard guard(OverrideLock());
    if (!Override().empty()) return Override();
  }
  const std::string executable = ExecutableDirectory();
  if (!executable.empty() && ::access(executable.c_str(), W_OK) == 0) return executable;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir().mkpath(data);
  return data.toStdString();
}

std::string DataDir() { return RunDirectory() + "/DaTa/"; }

std::string DownloadRoot() { return RunDirectory() + "/已解析视频/"; }

void SetRunDirectoryForTesting(const std::string& directory) {
  std::lock_guard guard(OverrideLock());
  Override() = directory;
}

}  // namespace shiliu
