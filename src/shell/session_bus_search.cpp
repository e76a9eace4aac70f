#include "shell/session_bus_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace shiliu {
namespace {

bool IsSet(const char* text) { return text != nullptr && *text != '\0'; }

bool IsSocket(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool ProgramOnPath(const std::string& name, const std::string& searchPath) {
  std::istringstream folders(searchPath);
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace

bool SessionBusMayBeFound(const char* address, const char* runtimeDir,
                          const std::string& searchPath) {
  if (IsSet(address)) return true;
  if (IsSet(runtimeDir) && IsSocket(std::string(runtimeDir) + "/bus")) return true;
  return ProgramOnPath("dbus-launch", searchPath);
}

void SkipSessionBusSearchWhereNoneCanBeFound() {
  const char* path = std::getenv("PATH");
  const std::string searchPath = std::string(IsSet(path) ? path : "") + ":/usr/bin";
  if (!SessionBusMayBeFound(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                            std::getenv("XDG_RUNTIME_DIR"), searchPath))
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace shiliu
