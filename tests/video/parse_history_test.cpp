/*
 * Tests the parse history kept in the settings file. StoreInHistory writes each record into slots
 * 数据1 to 数据18 of kHistorySection and moves the 现所在行 cursor to the next slot, wrapping after 18.
 * LoadHistory reads the slots back oldest first, skipping broken slots and rewriting a bad cursor
 * to 1.
 */
#include "video/parse_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/settings_file.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

// Each test gets a settings file of its own in a fresh Documents folder.
class ParseHistoryTest : public testing::Test {
 protected:
  // setenv with overwrite set to 1 replaces any values already set for this process.
  void SetUp() override {
    ::setenv("HOME", m_home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m_home.path() / ".config").c_str(), 1);
  }

  // Record n has title 第n条 and orientation n % 2, so odd n gives 1, and titles show which slots
  // loaded in what order.
  static VideoRecord Numbered(int n) {
    return {"第" + std::to_string(n) + "条",
            "https://c/" + std::to_string(n) + ".jpg",
            "https://v/" + std::to_string(n),
            "",
            "https://v.douyin.com/" + std::to_string(n),
            n % 2};
  }
  static std::vector<std::string> Titles(const std::vector<VideoRecord>& records) {
    std::vector<std::string> titles;
    for (const VideoRecord& record : records) titles.push_back(record.title);
    return titles;
  }
  // Gives the titles of records first through last inclusive, matching Numbered.
  static std::vector<std::string> NumberedTitles(int first, int last) {
    std::vector<std::string> titles;
    for (int n = first; n <= last; ++n) titles.push_back("第" + std::to_string(n) + "条");
    return titles;
  }

  test::TempDir m_home;
};

TEST_F(ParseHistoryTest, NewSettingsFileStartsAtSlotOne) {
  SettingsFile::EnsureDefaultContent();  // holds "现所在行=0"
  EXPECT_TRUE(LoadHistory().empty());
  // Loading rewrites the cursor of 0 to 1; slot 0 is never used.
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "1");

  // The first store lands in slot 1, not slot 0, and moves the cursor to 2.
  StoreInHistory(Numbered(1));
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "数据0"), "");
  EXPECT_NE(SettingsFile::Read(kHistorySection, "数据1"), "");
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "2");
  std::vector<VideoRecord> loaded = LoadHistory();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].originalLink, "https://v.douyin.com/1");
  EXPECT_EQ(loaded[0].orientation, 1);
}

TEST_F(ParseHistoryTest, KeepsTheNewestEighteenOldestFirst) {
  for (int n = 1; n <= 25; ++n) StoreInHistory(Numbered(n));
  // Records 1–18 fill slots 1–18 and the cursor wraps to 1. Records 19–25 then overwrite slots
  // 1–7, leaving the cursor at 8, so loading from slot 8 round to slot 7 gives records 8 to 25.
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "8");
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "数据19"), "");
  EXPECT_EQ(Titles(LoadHistory()), NumberedTitles(8, 25));
}

TEST_F(ParseHistoryTest, FullHistoryWithCursorAtOneLoadsSlotsInOrder) {
  for (int n = 1; n <= 18; ++n) StoreInHistory(Numbered(n));
  // After exactly 18 stores the cursor has wrapped to 1, the oldest record's slot, so loading runs
  // slots 1 to 18.
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "1");
  EXPECT_EQ(Titles(LoadHistory()), NumberedTitles(1, 18));
}

TEST_F(ParseHistoryTest, BadCursorOrSlotsAreMended) {
  for (int n = 1; n <= 3; ++n) StoreInHistory(Numbered(n));
  // Slot 2 gets text that is no valid record; loading skips it, leaving records 1 and 3.
  SettingsFile::Write(kHistorySection, "数据2", "{broken");
  // Empty, non-numeric, above 18, negative and trailing-garbage cursors are all rewritten to 1.
  for (const char* cursor : {"", "abc", "19", "-3", "4x"}) {
    SettingsFile::Write(kHistorySection, "现所在行", cursor);
    EXPECT_EQ(Titles(LoadHistory()), (std::vector<std::string>{"第1条", "第3条"})) << cursor;
    EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "1") << cursor;
  }
}

}  // namespace
}  // namespace shiliu
