/*
 * Creates DownloadRoot, then `folder`, one non-recursive level each and ignoring errors; the root
 * must exist first for its child.
 */
#include "app/download_folder.h"

#include <filesystem>
#include <system_error>

#include "app/paths.h"

namespace shiliu {

void EnsureDownloadFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directory(std::filesystem::path(DownloadRoot()), ignored);
  std::filesystem::create_directory(std::filesystem::path(folder), ignored);
}

}  // namespace shiliu
