/*
 * Checks DirectoryExists and FileExists on real paths with Chinese and space-bearing names: a
 * folder, a file, each with a trailing slash, a link to a folder, a dangling link, a missing path
 * and an empty path.
 */
#include "app/file_checks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/bytes_on_disk.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

TEST(FileChecks, TellFoldersFromFilesOnChinesePaths) {
  test::TempDir dir;
  const std::string folder = dir.file("已解析视频");
  const std::string file = folder + "/石榴 视频#1.mp4";
  std::filesystem::create_directory(folder);
  test::WriteBytes(file, "data");
  std::filesystem::create_directory_symlink(folder, dir.file("链接"));
  // The link targets a name that is never created, so it dangles, and neither check may count it.
  std::filesystem::create_symlink(dir.file("不存在"), dir.file("断链"));

  struct Case {
    std::string path;
    bool directory;
    bool file;
  };
  const Case cases[] = {
      {folder, true, false},
      {folder + "/", true, false},
      {file, false, true},
      {file + "/", false, false},
      {dir.file("链接"), true, false},  // a link to a folder is a folder
      {dir.file("断链"), false, false},
      {dir.file("不存在"), false, false},
      {"", false, false},
  };
  // Both checks run on every path. In each case here at most one of them answers true.
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryExists(c.path), c.directory) << c.path;
    EXPECT_EQ(FileExists(c.path), c.file) << c.path;
  }
}

}  // namespace
}  // namespace shiliu
