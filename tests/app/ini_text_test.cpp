#include "app/ini_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/settings_file.h"
#include "text/gbk_codec.h"

namespace shiliu {
namespace {

// A file cut off anywhere (a crash of another program, a full disk) reads as far as it
// goes: every value is either absent or the start of the value the whole file holds.
TEST(IniTextRead, TruncatedFileReadsAsFarAsItGoes) {
  const std::string& whole = SettingsFile::DefaultContent();
  std::vector<std::tuple<std::string, std::string, std::string>> entries;
  for (const std::string& section :
       {Utf8ToGbkBytes(kVideoSection), Utf8ToGbkBytes(kHistorySection)}) {
    for (const auto& [key, value] : IniText::SectionEntries(whole, section)) {
      entries.emplace_back(section, key, value);
    }
  }
  ASSERT_EQ(entries.size(), 13u + 31u);
  for (size_t length = 0; length <= whole.size(); ++length) {
    const std::string_view cut(whole.data(), length);
    for (const auto& [section, key, value] : entries) {
      const auto got = IniText::Value(cut, section, key);
      if (got) {
        ASSERT_EQ(value.compare(0, got->size(), *got), 0) << "cut at " << length << ": " << key;
      }
    }
  }
}

TEST(IniTextRead, DamagedBytesNeverBreakReading) {
  struct Case {
    std::string content;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {std::string("[a]\r\nk=v\0w\r\n", 12), "a", "k", std::string("v\0w", 3)},
      {"[a\x81]\r\nk=1", "a\x81", "k", std::nullopt},  // the lead byte swallows the "]"
      {"[a]\r\nk\x81=1", "a", "k\x81", "1"},           // "=" is never a trail byte
      {"[a]\r\nk=\x81", "a", "k", "\x81"},             // value cut inside a character
      {"[a]\r\n\xFF\xFF\xFF\r\nk=1", "a", "k", "1"},
      {"[", "", "k", std::nullopt},
      {"[]\r\n=x\r\nk=1", "", "k", "1"},
      {"[a]\r\n=x", "a", "", std::nullopt},
      {"\r\r\n\n[a]\n\r\r\nk=1\r", "a", "k", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniText::Value(c.content, c.section, c.key), c.expected) << c.content;
    IniText::SectionEntries(c.content, c.section);
  }
}

// A crafted data file with a huge section lists in linear time.
TEST(IniTextRead, HugeSectionListsQuickly) {
  std::string content = "[s]\r\n";
  for (int i = 0; i < 200'000; ++i)
    content += "k" + std::to_string(i) + "=v\r\nK" + std::to_string(i) + "=dup\r\n";
  const auto start = std::chrono::steady_clock::now();
  const IniText::Entries entries = IniText::SectionEntries(content, "s");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_EQ(entries.size(), 200'000u);
  EXPECT_EQ(entries.back(), std::make_pair(std::string("k199999"), std::string("v")));
}

}  // namespace
}  // namespace shiliu
