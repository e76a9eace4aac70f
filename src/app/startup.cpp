#include "app/startup.h"

#include <filesystem>
#include <system_error>

#include "app/atomic_file.h"
#include "app/file_checks.h"
#include "app/paths.h"
#include "app/welcome_page.h"

namespace shiliu {

std::string PrepareDataDir() {
  const std::string dataDir = DataDir();
  if (!DirectoryExists(dataDir)) {
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(dataDir), ignored);
  }
  const std::string welcomePage = dataDir + "index.html";
  AtomicFile::Replace(welcomePage, WelcomePageBytes());
  return welcomePage;
}

}  // namespace shiliu
