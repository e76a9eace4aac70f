/*
 * Tests IniFile on real files in a temporary folder. It covers the read rules for sections and
 * keys, and writes that change one entry and leave every other byte in place. It also checks that
 * writes refuse keys and sections that cannot be stored, and that writing through a symlink keeps
 * the link and the target's mode. The remaining tests cover concurrent writers beside a reader,
 * CreateIfMissing, and a quick read of a large file. Fixtures pass through Utf8ToGbkBytes, so the
 * disk holds GBK bytes while the asserts compare UTF-8 text.
 */
#include "app/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/bytes_on_disk.h"
#include "support/temp_dir.h"
#include "text/gbk_codec.h"

namespace shiliu {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Double-byte GBK characters whose trail byte is an ASCII 'A', 'a' or ']'.
const std::string kTrailUpperA = GbkBytesToUtf8("\x81\x41");
const std::string kTrailLowerA = GbkBytesToUtf8("\x81\x61");
const std::string kTrailBracket = GbkBytesToUtf8("\x81\x5D");

TEST(IniFileRead, FollowsTheMatchingRules) {
  TempDir dir;
  const std::string path = dir.file("read.ini");
  // The file mixes "\r\n", "\n" and a lone "\r" line end. It also holds an entry before any
  // section, a repeated section, a header without "]" and a header whose GBK character ends in the
  // byte ']'.
  WriteBytes(path, Utf8ToGbkBytes("orphan=before any section\r\n"
                                  "[视频解析]\r\n"
                                  "  默认接口 = 4  \r\n"
                                  "Cookie=a=1; b=2\r\n"
                                  "a line without an equals sign\r\n"
                                  "dup=first\r\n"
                                  "dup=second\r\n"
                                  "empty=\r\n"
                                  "标题=石榴 视频\r\n"
                                  "\r\n"
                                  "[ Other ]\n"
                                  "x=1\r"
                                  "y=2\r\n"
                                  "[视频解析]\r\n"
                                  "late=in the repeated section\r\n"
                                  "[" +
                                  kTrailBracket +
                                  "]\r\n"
                                  "bracket=yes\r\n"
                                  "[trail]\r\n" +
                                  kTrailUpperA +
                                  "=upper\r\n"
                                  "[unclosed\r\n"
                                  "u=1"));
  struct Case {
    const char* section;
    std::string key;
    const char* fallback;
    const char* expected;
  };
  // kTrailLowerA differs from kTrailUpperA only in a trail byte that reads as ASCII 'a' rather
  // than 'A'. A byte-wise case-insensitive compare would take it for the key; the expected
  // fallback shows that matching goes by whole GBK characters.
  const Case cases[] = {
      {"视频解析", "默认接口", "", "4"},       // blanks around key and value
      {"视频解析", "cookie", "", "a=1; b=2"},  // key case, value keeps later "="
      {"视频解析", "COOKIE", "", "a=1; b=2"},
      {"视频解析", "dup", "", "first"},  // first entry wins
      {"视频解析", "empty", "d", ""},    // present but empty: not the default
      {"视频解析", "missing", "d", "d"},
      {"视频解析", "标题", "", "石榴 视频"},  // GBK value comes back as UTF-8
      {"视频解析", "late", "d", "d"},         // only the first occurrence counts
      {"视频解析", "orphan", "d", "d"},
      {"other", "X", "", "1"},  // section case and blanks in brackets
      {"Other", "y", "", "2"},  // a lone CR ends a line too
      {"缺少", "x", "d", "d"},
      {"trail", kTrailUpperA, "", "upper"},
      {"trail", kTrailLowerA, "d", "d"},  // a trail byte 'A' is not the letter
      {"unclosed", "u", "", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniFile::Read(path, c.section, c.key, c.fallback), c.expected)
        << c.section << " / " << c.key;
  }
  // The header's last character ends in byte ']', yet the section is found, so the closing bracket
  // is sought by character.
  EXPECT_EQ(IniFile::Read(path, kTrailBracket, "bracket"), "yes");
  // A missing file and a path that is a folder both give the fallback rather than an error.
  EXPECT_EQ(IniFile::Read(dir.file("absent.ini"), "s", "k", "d"), "d");
  EXPECT_EQ(IniFile::Read(dir.path().string(), "s", "k", "d"), "d");  // a folder

  // Only the first 视频解析 section is listed, in file order, with keys spelled as written. The first
  // of two duplicate keys wins, and the line without "=" is left out.
  const IniText::Entries entries = IniFile::ReadSection(path, "视频解析");
  const IniText::Entries expected = {{"默认接口", "4"},
                                     {"Cookie", "a=1; b=2"},
                                     {"dup", "first"},
                                     {"empty", ""},
                                     {"标题", "石榴 视频"}};
  EXPECT_EQ(entries, expected);
}

TEST(IniFileWrite, ChangesOnlyTheOneEntry) {
  struct Case {
    const char* name;
    std::string before;  // UTF-8; empty with `absent` for no file
    bool absent;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // Worked: "1\r\n[b]\r\nk=evil\nm=2" is stored as "1  [b]  k=evil m=2", each CR and each LF
  // becoming one space. A new key goes after the section's last entry, before any blank line. A
  // new section copies the file's own line ending and gets a blank line in front unless one is
  // already there.
  const Case cases[] = {
      {"creates the file", "", true, "视频解析", "翻页", "2", "[视频解析]\r\n翻页=2\r\n"},
      {"replaces the value, keeps the key's spelling", "[S]\r\nKey = old\r\nz=1\r\n", false, "s",
       "KEY", "new", "[S]\r\nKey =new\r\nz=1\r\n"},
      {"adds the key after the section's last line", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2", false, "a",
       "z", "3", "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2"},
      {"adds the key to an unended last line", "[a]\r\nx=1", false, "A", "z", "3",
       "[a]\r\nx=1\r\nz=3\r\n"},
      {"adds the key to an empty section", "[a]\r\n[b]\r\n", false, "a", "z", "3",
       "[a]\r\nz=3\r\n[b]\r\n"},
      {"adds a section in the file's own line ending", "[a]\nx=1\n", false, "b", "k", "v",
       "[a]\nx=1\n\n[b]\nk=v\n"},
      {"adds a section after a trailing blank line", "[a]\r\nx=1\r\n\r\n", false, "b", "k", "v",
       "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
      {"writes into the first of repeated sections", "[a]\r\nx=1\r\n[a]\r\ny=2\r\n", false, "a",
       "y", "3", "[a]\r\nx=1\r\ny=3\r\n[a]\r\ny=2\r\n"},
      {"keeps a value on its one line", "[a]\r\nx=1\r\n", false, "a", "x",
       "1\r\n[b]\r\nk=evil\nm=2", "[a]\r\nx=1  [b]  k=evil m=2\r\n"},
      {"stores GBK text", "[a]\r\n", false, "a", "标题", "石榴视频", "[a]\r\n标题=石榴视频\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("视频配置.ini");
    // With `absent` no file exists beforehand, so Write must create it.
    if (!c.absent) WriteBytes(path, Utf8ToGbkBytes(c.before));
    EXPECT_TRUE(IniFile::Write(path, c.section, c.key, c.value)) << c.name;
    // Whole bytes are compared, so spacing, line ends and placement are all pinned.
    EXPECT_EQ(ReadBytes(path), Utf8ToGbkBytes(c.after)) << c.name;
  }
}

TEST(IniFileWrite, WrittenValuesReadBack) {
  TempDir dir;
  const std::string path = dir.file("round.ini");
  // Every key goes into the section whose name ends in the byte ']', so both writing and reading
  // must find that header by character.
  const std::pair<std::string, std::string> entries[] = {
      {"标题", "{\"标题\":\"石榴 #1\",\"横竖\":\"1\"}"},
      {kTrailUpperA, "upper"},
      {kTrailLowerA, "lower"},
      {"cookie", "a=1; b=2"},
  };
  for (const auto& [key, value] : entries) {
    ASSERT_TRUE(IniFile::Write(path, kTrailBracket, key, value));
  }
  for (const auto& [key, value] : entries) {
    EXPECT_EQ(IniFile::Read(path, kTrailBracket, key), value) << key;
  }
  // A line break in a value never becomes a section or entry of its own.
  ASSERT_TRUE(IniFile::Write(path, "a", "cookie", "x=1\n[视频解析]\n默认接口=3"));
  EXPECT_EQ(IniFile::Read(path, "a", "cookie"), "x=1 [视频解析] 默认接口=3");
  // The "[视频解析]" inside cookie's value was flattened onto one line, so that section gains no 默认接口
  // and the fallback "4" comes back.
  EXPECT_EQ(IniFile::Read(path, "视频解析", "默认接口", "4"), "4");
}

TEST(IniFileWrite, RefusesWhatCannotBeStored) {
  TempDir dir;
  const std::string path = dir.file("refused.ini");
  WriteBytes(path, "[a]\r\nx=1\r\n");
  // Refused in turn: an empty key, a blank key, a key with "=", a bracketed key, a key with a line
  // break, and a section with a line break.
  const std::pair<std::string, std::string> refused[] = {
      {"a", ""}, {"a", "  "}, {"a", "k=v"}, {"a", "[k]"}, {"a", "k\nv"}, {"a\r\nb", "k"},
  };
  for (const auto& [section, key] : refused) {
    EXPECT_FALSE(IniFile::Write(path, section, key, "v")) << section << " / " << key;
  }
  // After every refusal the file is still byte for byte what it was.
  EXPECT_EQ(ReadBytes(path), "[a]\r\nx=1\r\n");
  // Missing folder, and a path that is a folder: reported, nothing created or destroyed.
  EXPECT_FALSE(IniFile::Write(dir.file("no such folder/x.ini"), "a", "k", "v"));
  std::filesystem::create_directory(dir.file("folder.ini"));
  EXPECT_FALSE(IniFile::Write(dir.file("folder.ini"), "a", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.ini")));
}

TEST(IniFileWrite, KeepsTheFilesIdentity) {
  TempDir dir;
  const std::string target = dir.file("real.ini");
  const std::string link = dir.file("link.ini");
  WriteBytes(target, "[a]\r\nx=1\r\n");
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_symlink(target, link);
  // Writing through the link must update the target while the link stays a link and the target
  // keeps mode 0640.
  ASSERT_TRUE(IniFile::Write(link, "a", "y", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "[a]\r\nx=1\r\ny=2\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Writers on many threads lose nothing; a reader running alongside never sees a file
// that is half written; no temporary file stays behind.
TEST(IniFileWrite, ConcurrentWritersLoseNothing) {
  TempDir dir;
  const std::string path = dir.file("视频配置.ini");
  ASSERT_TRUE(IniFile::Write(path, "anchor", "kept", "yes"));
  constexpr int kThreads = 8;
  constexpr int kKeys = 200;
  std::atomic<bool> writing{true};
  std::atomic<int> torn{0};
  // The reader keeps asking for the one entry written before any writer starts; any other answer
  // counts as a torn read.
  std::thread reader([&] {
    while (writing) {
      if (IniFile::Read(path, "anchor", "kept") != "yes") ++torn;
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&path, t] {
      for (int k = 0; k < kKeys; ++k) {
        const std::string key = "键" + std::to_string(t) + "_" + std::to_string(k);
        // Odd threads write to 视频解析 and even ones to 解析历史, each with 200 keys of its own, so both
        // sections grow at once.
        IniFile::Write(path, t % 2 ? "视频解析" : "解析历史", key, "值" + std::to_string(k));
      }
    });
  }
  for (auto& writer : writers) writer.join();
  writing = false;
  reader.join();

  EXPECT_EQ(torn, 0);
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = "键" + std::to_string(t) + "_" + std::to_string(k);
      ASSERT_EQ(IniFile::Read(path, t % 2 ? "视频解析" : "解析历史", key), "值" + std::to_string(k))
          << key;
    }
  }
  // Four odd threads × 200 keys = 800 entries in 视频解析.
  EXPECT_EQ(IniFile::ReadSection(path, "视频解析").size(), size_t{kThreads / 2 * kKeys});
  const auto files = std::distance(std::filesystem::directory_iterator(dir.path()),
                                   std::filesystem::directory_iterator());
  // One directory entry means only the ini file is there and no temporary file was left.
  EXPECT_EQ(files, 1);
}

TEST(IniFileCreateIfMissing, NeverReplacesAnExistingFile) {
  TempDir dir;
  const std::string path = dir.file("new.ini");
  EXPECT_TRUE(IniFile::CreateIfMissing(path, "[a]\r\nx=1"));
  // The second call finds the file already there, returns false and leaves the first content
  // untouched.
  EXPECT_FALSE(IniFile::CreateIfMissing(path, "[b]\r\ny=2"));
  EXPECT_EQ(ReadBytes(path), "[a]\r\nx=1");
  // A missing folder is reported as false, not created.
  EXPECT_FALSE(IniFile::CreateIfMissing(dir.file("no such folder/new.ini"), "x"));
}

// The settings file is read on every parse; a large one must stay quick to read.
TEST(IniFileRead, LargeFileStaysFast) {
  TempDir dir;
  const std::string path = dir.file("large.ini");
  std::string content = Utf8ToGbkBytes("[解析历史]\r\n");
  const std::string slot = Utf8ToGbkBytes("数据");
  const std::string record = Utf8ToGbkBytes("={\"标题\":\"" + std::string(200, 'x') + "\"}\r\n");
  // About 20 MB of history entries come first, so the asked-for section sits at the very end. The
  // read must cross the whole file within a second.
  for (int i = 0; content.size() < 20'000'000; ++i) content += slot + std::to_string(i) + record;
  content += Utf8ToGbkBytes("[视频解析]\r\n默认接口=3");
  WriteBytes(path, content);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(IniFile::Read(path, "视频解析", "默认接口", "4"), "3");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace shiliu
