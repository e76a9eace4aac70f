#include "app/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace shiliu {
namespace {

TEST(Paths, FollowTheRunDirectory) {
  // Without an override the run directory is the folder of this test program.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(RunDirectory(), executable.parent_path().string());

  SetRunDirectoryForTesting("/tmp/石榴");
  EXPECT_EQ(RunDirectory(), "/tmp/石榴");
  EXPECT_EQ(DataDir(), "/tmp/石榴/DaTa/");
  EXPECT_EQ(DownloadRoot(), "/tmp/石榴/已解析视频/");

  SetRunDirectoryForTesting("");
  EXPECT_EQ(RunDirectory(), executable.parent_path().string());
}

TEST(Paths, InstalledOrReadOnlyProgramsKeepTheirDataPerUser) {
  test::TempDir prefix;
  const std::filesystem::path bin = prefix.path() / "bin";
  const std::filesystem::path readOnly = prefix.path() / "read-only";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(readOnly);
  std::filesystem::permissions(
      readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool rootWritesAnyway = ::access(readOnly.c_str(), W_OK) == 0;

  // A program unpacked into a folder of its own keeps everything beside it.
  EXPECT_EQ(RunDirectoryFor(bin.string()), bin.string());
  if (!rootWritesAnyway) {
    EXPECT_NE(RunDirectoryFor(readOnly.string()), readOnly.string());
  }

  // Installed into the prefix: its menu entry lies in share/applications.
  std::filesystem::create_directories(prefix.path() / "share" / "applications");
  std::ofstream(prefix.path() / "share" / "applications" / kDesktopEntryName)
      << "[Desktop Entry]\n";
  const std::string perUser = RunDirectoryFor(bin.string());
  EXPECT_NE(perUser, bin.string());
  EXPECT_FALSE(perUser.empty());
  EXPECT_TRUE(std::filesystem::is_directory(perUser));
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace shiliu
