#include "shell/startup.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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
  // A plain rewrite, not a synced one: it is on the start-up path, and a page cut short
  // by a crash is written whole again at the next start.
  std::ofstream out(std::filesystem::path(welcomePage), std::ios::binary | std::ios::trunc);
  out << WelcomePageBytes();
  return welcomePage;
}

}  // namespace shiliu
