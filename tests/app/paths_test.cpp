#include "app/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace shiliu
