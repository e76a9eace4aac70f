/*
 * Tests SettingsFile, a GBK-encoded INI store kept in the home's Documents folder, against a fresh
 * temporary home for each test. The fixture saves HOME and XDG_CONFIG_HOME, points both at its own
 * TempDir, and restores them afterwards, so a test may move the home again with Home. The tests
 * expect reads to fall back to fixed defaults when the file or a key is missing. They also expect
 * each write to be seen by the next read, bytes that were not changed to stay as they were, and
 * the file to end up with mode 0600 on every path that writes it.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/bytes_on_disk.h"
#include "support/temp_dir.h"
#include "text/gbk_codec.h"

namespace shiliu {
namespace {

using test::ReadBytes;
using test::TempDir;

// Points the Documents folder at a fresh temporary home for each test.
class SettingsFileTest : public testing::Test {
 protected:
  // Remember runs before Home, so TearDown puts back the caller's values and not the temporary
  // ones.
  void SetUp() override {
    Remember("HOME");
    Remember("XDG_CONFIG_HOME");
    Home(m_home.path().string());
  }
  void TearDown() override {
    // A variable that was unset before the test is unset again, rather than left set to an empty
    // string.
    for (const auto& [name, value] : m_saved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

  // Both variables move together, so both point inside the same temporary tree.
  static void Home(const std::string& home) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  }

  // The folder the settings file is expected in; it need not exist yet.
  std::string documents() const { return (m_home.path() / "Documents").string(); }

  // Owned by the fixture, so the temporary home lasts for the whole test and is removed with it.
  TempDir m_home;

 private:
  void Remember(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // A null from getenv is kept as nullopt, which lets TearDown tell "unset" apart from "empty".
    m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// UTF-8 form of the block that DefaultContent must equal once converted to GBK. Lines end with
// CRLF, and there is none after the last key.
std::string ExpectedDefaultText() {
  std::string text =
      "[视频解析]\r\n默认接口=4\r\n视频=假\r\n封面=假\r\n音频=假\r\n自动播放=真\r\n重复播放=3\r\n"
      "抖音CK=__ac_nonce=0f7a93be15c2d4a8b60e3;__ac_signature="
      "_7Kr9Qe2Lm5Vt8Xa1Nb4Jc6Hd3Fg0Ws7Yu2Pz5Rk8Tn1Mqw\r\n"
      "快手CK=\r\n哔哩CK=\r\n头条CK=\r\n西瓜CK=\r\n微博CK=\r\n好看CK=\r\n\r\n"
      "[解析历史]\r\n现所在行=0";
  // Thirty empty history slots, 数据1= through 数据30=. Each is preceded by CRLF, so the text ends
  // without a line end.
  for (int n = 1; n <= 30; ++n) text += "\r\n数据" + std::to_string(n) + "=";
  return text;
}

// Path is worked out again from HOME on each call. A Write made after switching homes lands in the
// new home, and the first home's Documents folder is never made.
TEST_F(SettingsFileTest, PathFollowsTheHomeOnEveryCall) {
  EXPECT_EQ(SettingsFile::Path(), documents() + "/视频配置.ini");
  TempDir other;
  Home(other.path().string());
  EXPECT_EQ(SettingsFile::Path(), (other.path() / "Documents").string() + "/视频配置.ini");
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "翻页", "5"));
  EXPECT_TRUE(std::filesystem::exists(other.path() / "Documents" / "视频配置.ini"));
  EXPECT_FALSE(std::filesystem::exists(documents()));
}

TEST_F(SettingsFileTest, DefaultContentIsTheGbkBlock) {
  const std::string& content = SettingsFile::DefaultContent();
  // 519 is the GBK byte count, in which each Chinese character takes two bytes, so it differs from
  // the UTF-8 length of ExpectedDefaultText.
  EXPECT_EQ(content.size(), 519u);
  EXPECT_EQ(content.substr(0, 5), "[\xCA\xD3\xC6\xB5");  // "[视频" in GBK
  EXPECT_EQ(content, Utf8ToGbkBytes(ExpectedDefaultText()));

  // The Documents folder is created; a second call leaves the file alone.
  EXPECT_TRUE(SettingsFile::EnsureDefaultContent());
  // EnsureDefaultContent returned true because it made the file, and the bytes on disk equal
  // DefaultContent exactly.
  EXPECT_EQ(ReadBytes(SettingsFile::Path()), content);
  ASSERT_TRUE(SettingsFile::Write(kHistorySection, "现所在行", "1"));
  // Once the file exists it returns false and keeps the history value just written.
  EXPECT_FALSE(SettingsFile::EnsureDefaultContent());
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "1");
}

TEST_F(SettingsFileTest, ParallelDownloadsIsANumberFromOneToSixteen) {
  EXPECT_EQ(SettingsFile::ParallelDownloads(), 3);  // no file
  ASSERT_TRUE(SettingsFile::EnsureDefaultContent());
  EXPECT_EQ(SettingsFile::ParallelDownloads(), 3);  // not in the default file
  // Values below one, such as "0" and "-2", clamp to 1, and "99" clamps to 16. Empty text, a
  // Chinese numeral or trailing characters as in "4x" are not numbers, so they give the default 3.
  const std::pair<const char*, int> cases[] = {{"5", 5},  {"1", 1}, {"0", 1},  {"99", 16},
                                               {"-2", 1}, {"", 3},  {"三", 3}, {"4x", 3}};
  for (const auto& [text, expected] : cases) {
    // Each case overwrites the key, so every read sees only that case's text.
    ASSERT_TRUE(SettingsFile::Write(kVideoSection, "同时下载", text));
    EXPECT_EQ(SettingsFile::ParallelDownloads(), expected) << text;
  }
}

TEST_F(SettingsFileTest, SegmentedDownloadsIsANumberFromOneToEight) {
  EXPECT_EQ(SettingsFile::SegmentedDownloads(), 4);  // no file
  ASSERT_TRUE(SettingsFile::EnsureDefaultContent());
  EXPECT_EQ(SettingsFile::SegmentedDownloads(), 4);  // not in the default file
  // The same rule on the range 1 to 8 with default 4: "9" gives 8, "0" gives 1, and "3x" or "四"
  // gives 4.
  const std::pair<const char*, int> cases[] = {{"1", 1}, {"8", 8}, {"9", 8},  {"0", 1},
                                               {"2", 2}, {"", 4},  {"四", 4}, {"3x", 4}};
  for (const auto& [text, expected] : cases) {
    ASSERT_TRUE(SettingsFile::Write(kVideoSection, "分段下载", text));
    EXPECT_EQ(SettingsFile::SegmentedDownloads(), expected) << text;
  }
}

TEST_F(SettingsFileTest, BilibiliStreamPreferenceReadsTheChoosersNames) {
  // The preference expected whenever the keys are missing or their names are not recognised.
  const StreamPreference fallback{QualityCap::kHighest, VideoCodec::kAvc};
  EXPECT_EQ(SettingsFile::BilibiliStreamPreference(), fallback);  // no file
  ASSERT_TRUE(SettingsFile::EnsureDefaultContent());
  EXPECT_EQ(SettingsFile::BilibiliStreamPreference(), fallback);  // not in the default file
  // Names must match exactly, case included: "1080p" and "hevc" fall back just as unknown names
  // such as "8K" and "VP9" do. In every falling-back case both names are unknown.
  const struct {
    const char* quality;
    const char* codec;
    StreamPreference expected;
  } cases[] = {
      {"4K", "HEVC", {QualityCap::k4K, VideoCodec::kHevc}},
      {"1080P", "AV1", {QualityCap::k1080P, VideoCodec::kAv1}},
      {"720P", "AVC", {QualityCap::k720P, VideoCodec::kAvc}},
      {"480P", "HEVC", {QualityCap::k480P, VideoCodec::kHevc}},
      {"最高", "AV1", {QualityCap::kHighest, VideoCodec::kAv1}},
      {"8K", "VP9", fallback},
      {"1080p", "hevc", fallback},
      {"", "", fallback},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SettingsFile::Write(kVideoSection, kBiliQualityKey, c.quality));
    ASSERT_TRUE(SettingsFile::Write(kVideoSection, kBiliCodecKey, c.codec));
    EXPECT_EQ(SettingsFile::BilibiliStreamPreference(), c.expected) << c.quality << c.codec;
  }
  // The keys are stored as the chooser names them.
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "B站编码"), "");
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, kBiliCodecKey, "AV1"));
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "B站编码"), "AV1");
}

TEST_F(SettingsFileTest, AFirstWriteMakesAFileWithOnlyThatKey) {
  // A Write to a missing file creates it holding only that section and key. EnsureDefaultContent
  // then sees a file and merges no defaults in.
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "翻页", "3"));
  EXPECT_FALSE(SettingsFile::EnsureDefaultContent());
  EXPECT_EQ(ReadBytes(SettingsFile::Path()), Utf8ToGbkBytes("[视频解析]\r\n翻页=3\r\n"));
}

TEST_F(SettingsFileTest, KeysReadWithTheirDefaults) {
  // No file yet.
  EXPECT_EQ(SettingsFile::DefaultRoute(), "4");
  // With no file, the page count, site and service base come from defaults in code.
  EXPECT_EQ(SettingsFile::PageCount(), "2");
  EXPECT_EQ(SettingsFile::DouyinSite(), "https://www.douyin.com");
  EXPECT_EQ(SettingsFile::ServiceBase(), "");
  EXPECT_EQ(SettingsFile::DouyinCookie(), "");
  EXPECT_EQ(SettingsFile::BilibiliCookie(), "");
  EXPECT_FALSE(SettingsFile::ReadFlag("自动播放"));

  // The default file: "翻页" and the hosts are not in it.
  ASSERT_TRUE(SettingsFile::EnsureDefaultContent());
  EXPECT_EQ(SettingsFile::DefaultRoute(), "4");
  EXPECT_EQ(SettingsFile::PageCount(), "2");
  EXPECT_EQ(SettingsFile::DouyinSite(), "https://www.douyin.com");
  EXPECT_EQ(SettingsFile::ServiceBase(), "");
  EXPECT_EQ(SettingsFile::DouyinCookie(),
            "__ac_nonce=0f7a93be15c2d4a8b60e3;__ac_signature="
            "_7Kr9Qe2Lm5Vt8Xa1Nb4Jc6Hd3Fg0Ws7Yu2Pz5Rk8Tn1Mqw");
  EXPECT_TRUE(SettingsFile::ReadFlag("自动播放"));
  EXPECT_FALSE(SettingsFile::ReadFlag("视频"));
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "重复播放"), "3");
  // The fallback "absent" applies only to a missing key; 数据30 exists with an empty value, so the
  // result is empty.
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "数据30", "absent"), "");

  // Written values are seen by the next read; nothing is cached.
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "默认接口", "3"));
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "翻页", "5"));
  ASSERT_TRUE(SettingsFile::WriteFlag("视频", true));
  // The cookie's CRLF is stored as two spaces, "sid=1;  ttwid=2", which keeps the value on one INI
  // line.
  ASSERT_TRUE(SettingsFile::SetDouyinCookie("sid=1;\r\nttwid=2"));
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "抖音站点", "https://127.0.0.1:8443"));
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "B站接口", "https://127.0.0.1:9443/api/"));
  EXPECT_EQ(SettingsFile::DefaultRoute(), "3");
  EXPECT_EQ(SettingsFile::PageCount(), "5");
  EXPECT_TRUE(SettingsFile::ReadFlag("视频"));
  EXPECT_EQ(SettingsFile::DouyinCookie(), "sid=1;  ttwid=2");
  EXPECT_EQ(SettingsFile::DouyinSite(), "https://127.0.0.1:8443");
  EXPECT_EQ(SettingsFile::ServiceBase(), "https://127.0.0.1:9443/api/");

  // New keys join their section; the rest of the default file stays byte for byte.
  std::string expected = ExpectedDefaultText();
  // Worked lengths in UTF-8: "默认接口=4" is four three-byte characters plus two bytes, 14; "视频=假" is
  // 6+1+3, 10.
  expected.replace(expected.find("默认接口=4"), 14, "默认接口=3");
  expected.replace(expected.find("视频=假"), 10, "视频=真");
  // "抖音CK=" is 6+2+1 = 9 bytes, so the cookie value starts 9 bytes after the match and runs to the
  // next CRLF.
  const size_t cookie = expected.find("抖音CK=") + 9;
  expected.replace(cookie, expected.find("\r\n", cookie) - cookie, "sid=1;  ttwid=2");
  // New keys follow the last key of the video section, before the blank line that opens the
  // history section, in the order they were first written.
  expected.insert(expected.find("好看CK=") + 9,
                  "\r\n翻页=5\r\n抖音站点=https://127.0.0.1:8443\r\n"
                  "B站接口=https://127.0.0.1:9443/api/");
  EXPECT_EQ(GbkBytesToUtf8(ReadBytes(SettingsFile::Path())), expected);
}

unsigned PermissionBits(const std::string& path) {
  struct stat info {};
  // The mask keeps permission, setuid, setgid and sticky bits. A failed stat gives 07777, which
  // matches no expected mode.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// The file holds login cookies: whichever way it comes to be written, nobody but its
// owner may read it, and a file left readable by an older build is closed on the next
// write, even one that changes no byte.
TEST_F(SettingsFileTest, FileIsReadableByItsOwnerOnly) {
  // Under umask 022 a file created with the usual 0666 would come out 0644, so 0600 here needs the
  // mode to be narrowed beyond the umask.
  const mode_t previous = ::umask(022);
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "翻页", "3"));
  EXPECT_EQ(PermissionBits(SettingsFile::Path()), 0600u);

  // Removing the file sends EnsureDefaultContent down its own creation path.
  std::filesystem::remove(SettingsFile::Path());
  ASSERT_TRUE(SettingsFile::EnsureDefaultContent());
  EXPECT_EQ(PermissionBits(SettingsFile::Path()), 0600u);

  ::chmod(SettingsFile::Path().c_str(), 0644);
  // "3" is already the stored value, so no byte changes, yet the 0644 mode set just above must
  // still be narrowed to 0600.
  ASSERT_TRUE(SettingsFile::Write(kVideoSection, "重复播放", "3"));
  EXPECT_EQ(PermissionBits(SettingsFile::Path()), 0600u);
  EXPECT_EQ(ReadBytes(SettingsFile::Path()), SettingsFile::DefaultContent());

  // A cookie with "%2C" and a space reads back unchanged.
  ASSERT_TRUE(SettingsFile::SetBilibiliCookie("SESSDATA=abc%2C123; bili_jct=def"));
  EXPECT_EQ(SettingsFile::BilibiliCookie(), "SESSDATA=abc%2C123; bili_jct=def");
  // After the cookie write the folder also holds exactly one entry, so no temporary file stayed
  // behind.
  EXPECT_EQ(PermissionBits(SettingsFile::Path()), 0600u);
  // Only the settings file is in the folder: no temporary file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents()),
                          std::filesystem::directory_iterator()),
            1);
  ::umask(previous);
}

}  // namespace
}  // namespace shiliu
