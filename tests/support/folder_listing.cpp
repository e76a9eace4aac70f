#include "support/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "download/download_record.h"

namespace shiliu::test {

std::vector<std::string> EntryNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> SavedFileNames(const std::string& folder) {
  std::vector<std::string> names = EntryNames(folder);
  std::erase(names, DownloadRecord::kFileName);
  return names;
}

}  // namespace shiliu::test
