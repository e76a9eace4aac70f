#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/paths.h"
#include "app/welcome_page.h"
#include "support/temp_dir.h"
#include "text/gbk_codec.h"

namespace shiliu {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(WelcomePage, IsTheGbkPageOf908BytesWithCrLfLinesAndNoFinalBreak) {
  const std::string page = WelcomePageBytes();
  EXPECT_EQ(page.size(), 908u);
  const std::string text = GbkBytesToUtf8(page);
  EXPECT_EQ(text.rfind("<!doctype html>\r\n<html lang=\"zh\"", 0), 0u);
  EXPECT_NE(text.find("<title data-rh=\"true\">青蚨视频解析系统 Pro 6.0</title>"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n<p>4, <合集>暂只支持抖音</p>\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 16), "</body>\r\n</html>");
  size_t lineBreaks = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lineBreaks;
  EXPECT_EQ(lineBreaks, 21u);
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // no bare LF
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRunDirectoryForTesting((m_root.path() / "运行目录").string()); }
  void TearDown() override { SetRunDirectoryForTesting(""); }

  std::filesystem::path dataDir() const { return m_root.path() / "运行目录" / "DaTa"; }

  test::TempDir m_root;
};

TEST_F(StartUpTest, CreatesTheDataFolderAndWritesTheWelcomePage) {
  std::filesystem::create_directories(m_root.path() / "运行目录");
  const std::string page = PrepareDataDir();
  EXPECT_EQ(std::filesystem::path(page), dataDir() / "index.html");
  EXPECT_TRUE(std::filesystem::is_directory(dataDir()));
  EXPECT_EQ(ReadAll(page), WelcomePageBytes());
}

TEST_F(StartUpTest, ASecondStartRewritesAnEditedPageAndLeavesTheRestOfTheFolder) {
  std::filesystem::create_directories(dataDir() / "browser");
  WriteAll(dataDir() / "index.html", "edited by the user");
  WriteAll(dataDir() / "browser" / "Cookies", "login");
  const auto folderTime = std::filesystem::last_write_time(dataDir() / "browser");
  PrepareDataDir();
  PrepareDataDir();
  EXPECT_EQ(ReadAll(dataDir() / "index.html"), WelcomePageBytes());
  EXPECT_EQ(ReadAll(dataDir() / "browser" / "Cookies"), "login");
  EXPECT_EQ(std::filesystem::last_write_time(dataDir() / "browser"), folderTime);
  // Only the page itself: no temporary files are left beside it.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dataDir()))
    ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST_F(StartUpTest, AFailingStepDoesNotStopStartUp) {
  // The run directory is a file: no data folder can be made, and nothing throws.
  WriteAll(m_root.path() / "运行目录", "not a folder");
  EXPECT_NO_THROW(PrepareDataDir());
  EXPECT_FALSE(std::filesystem::exists(dataDir()));
}

}  // namespace
}  // namespace shiliu
