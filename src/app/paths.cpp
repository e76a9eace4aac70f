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

// A program installed into a prefix sits in <prefix>/bin beside its menu entry in
// <prefix>/share/applications. Its folder is shared by every program there, so it keeps
// its data per user also when the user could write to it (root).
bool IsInstalledProgramFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path entry =
      std::filesystem::path(folder).parent_path() / "share" / "applications" / kDesktopEntryName;
  return std::filesystem::exists(entry, error);
}

}  // namespace

std::string ExecutableDirectory() {
  if (QCoreApplication::instance() != nullptr) {
    return QCoreApplication::applicationDirPath().toStdString();
  }
  // Headless programs and tests run without an application object.
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

std::string RunDirectoryFor(const std::string& executableDirectory) {
  if (!executableDirectory.empty() && ::access(executableDirectory.c_str(), W_OK) == 0 &&
      !IsInstalledProgramFolder(executableDirectory))
    return executableDirectory;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir().mkpath(data);
  return data.toStdString();
}

std::string RunDirectory() {
  {
    std::lock_guard guard(OverrideLock());
    if (!Override().empty()) return Override();
  }
  return RunDirectoryFor(ExecutableDirectory());
}

std::string DataDir() { return RunDirectory() + "/DaTa/"; }

std::string DownloadRoot() { return RunDirectory() + "/已解析视频/"; }

void SetRunDirectoryForTesting(const std::string& directory) {
  std::lock_guard guard(OverrideLock());
  Override() = directory;
}

}  // namespace shiliu
