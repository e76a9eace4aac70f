/*
 * Creates a uniquely named folder under the system temporary directory and removes it with its
 * contents on destruction, ignoring errors.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace shiliu::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // Process id, counter and a random number keep names apart.
  auto name = "shiliu-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
              "-" + std::to_string(rd());
  m_path = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace shiliu::test
