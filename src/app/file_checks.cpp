/*
 * Both tests pass an error_code, so std::filesystem failures come back as false instead of
 * throwing; status follows symbolic links.
 */
#include "app/file_checks.h"

#include <filesystem>
#include <system_error>

namespace shiliu {

bool DirectoryExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !path.empty() && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace shiliu
