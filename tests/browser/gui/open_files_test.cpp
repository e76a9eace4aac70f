#include "browser/webengine/open_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace shiliu::test {
namespace {

namespace fs = std::filesystem;

TEST(OpenFilesTest, SeesAFileHeldOpenAnywhereBelowTheFolderUntilItIsClosed) {
  TempDir temp;
  const fs::path folder = temp.path() / "browser";
  fs::create_directories(folder / "storage" / "Local Storage");
  // A sibling whose name begins like the folder's is not below it.
  fs::create_directories(temp.path() / "browser-old");
  EXPECT_FALSE(HasOpenFileBelow(folder));
  {
    std::ofstream sibling(temp.path() / "browser-old" / "Cookies");
    EXPECT_FALSE(HasOpenFileBelow(folder));
    std::ofstream log(folder / "storage" / "Local Storage" / "000003.log");
    EXPECT_TRUE(HasOpenFileBelow(folder));
    // Given by another spelling of the same place.
    EXPECT_TRUE(HasOpenFileBelow(temp.path() / "browser-old" / ".." / "browser" / ""));
  }
  EXPECT_FALSE(HasOpenFileBelow(folder));
  EXPECT_FALSE(HasOpenFileBelow(temp.path() / "missing"));
}

}  // namespace
}  // namespace shiliu::test
