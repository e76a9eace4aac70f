#include "browser/webengine/open_files.h"

#include <string>

namespace shiliu {

bool HasOpenFileBelow(const std::filesystem::path& folder) {
  std::error_code error;
  // The descriptors name their files by resolved absolute paths.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const std::string prefix = (resolved / "").string();
  for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
       it.increment(error)) {
    std::error_code unreadable;
    const std::string target = std::filesystem::read_symlink(it->path(), unreadable).string();
    if (!unreadable && target.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

}  // namespace shiliu
