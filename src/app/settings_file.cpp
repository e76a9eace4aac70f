#include "app/settings_file.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <charconv>
#include <mutex>

#include "app/ini_file.h"
#include "text/gbk_codec.h"

namespace shiliu {
namespace {

constexpr char kTrue[] = "真";
constexpr char kFalse[] = "假";

std::string DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string BuildDefaultContent() {
  std::string text =
      "[视频解析]\r\n"
      "默认接口=4\r\n"
      "视频=假\r\n"
      "封面=假\r\n"
      "音频=假\r\n"
      "自动播放=真\r\n"
      "重复播放=3\r\n"
      "抖音CK=__ac_nonce=0f7a93be15c2d4a8b60e3;"
      "__ac_signature=_7Kr9Qe2Lm5Vt8Xa1Nb4Jc6Hd3Fg0Ws7Yu2Pz5Rk8Tn1Mqw\r\n"
      "快手CK=\r\n"
      "哔哩CK=\r\n"
      "头条CK=\r\n"
      "西瓜CK=\r\n"
      "微博CK=\r\n"
      "好看CK=\r\n"
      "\r\n"
      "[解析历史]\r\n"
      "现所在行=0";
  for (int slot = 1; slot <= 30; ++slot) text += "\r\n数据" + std::to_string(slot) + "=";
  return Utf8ToGbkBytes(text);
}

// A whole number of section "视频解析" brought into [least, most]; fallback when the key
// is absent or its value is not a number.
int ReadCount(const std::string& key, int fallback, int least, int most) {
  const std::string text = SettingsFile::Read(kVideoSection, key);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
  return std::clamp(value, least, most);
}

std::mutex& ChosenFileLock() {
  static std::mutex lock;
  return lock;
}

std::string& ChosenFile() {
  static std::string path;
  return path;
}

}  // namespace

std::string SettingsFile::Path() {
  {
    std::lock_guard guard(ChosenFileLock());
    if (!ChosenFile().empty()) return ChosenFile();
  }
  return DocumentsFolder() + "/视频配置.ini";
}

void SettingsFile::UseFile(const std::string& path) {
  std::lock_guard guard(ChosenFileLock());
  ChosenFile() = path;
}

std::string SettingsFile::Read(const std::string& section, const std::string& key,
                               const std::string& defaultValue) {
  return IniFile::Read(Path(), section, key, defaultValue);
}

bool SettingsFile::Write(const std::string& section, const std::string& key,
                         const std::string& value) {
  QDir().mkpath(QString::fromStdString(DocumentsFolder()));
  return IniFile::Write(Path(), section, key, value, FileAccess::kOwnerOnly);
}

const std::string& SettingsFile::DefaultContent() {
  static const std::string content = BuildDefaultContent();
  return content;
}

bool SettingsFile::EnsureDefaultContent() {
  QDir().mkpath(QString::fromStdString(DocumentsFolder()));
  return IniFile::CreateIfMissing(Path(), DefaultContent(), FileAccess::kOwnerOnly);
}

bool SettingsFile::ReadFlag(const std::string& key) { return Read(kVideoSection, key) == kTrue; }

bool SettingsFile::WriteFlag(const std::string& key, bool on) {
  return Write(kVideoSection, key, on ? kTrue : kFalse);
}

std::string SettingsFile::DefaultRoute() { return Read(kVideoSection, "默认接口", "4"); }

std::string SettingsFile::PageCount() { return Read(kVideoSection, "翻页", "2"); }

int SettingsFile::ParallelDownloads() { return ReadCount("同时下载", 3, 1, 16); }

int SettingsFile::SegmentedDownloads() { return ReadCount("分段下载", 4, 1, 8); }

std::string SettingsFile::DouyinCookie() { return Read(kVideoSection, "抖音CK"); }

bool SettingsFile::SetDouyinCookie(const std::string& cookie) {
  return Write(kVideoSection, "抖音CK", cookie);
}

std::string SettingsFile::BilibiliCookie() { return Read(kVideoSection, "哔哩CK"); }

bool SettingsFile::SetBilibiliCookie(const std::string& cookie) {
  return Write(kVideoSection, "哔哩CK", cookie);
}

std::string SettingsFile::DouyinSite() {
  return Read(kVideoSection, "抖音站点", "https://www.douyin.com");
}

std::string SettingsFile::BilibiliApiSite() {
  return Read(kVideoSection, "B站站点", "https://api.bilibili.com");
}

std::string SettingsFile::BilibiliShortLinkSite() {
  return Read(kVideoSection, "B站短链", "https://b23.tv");
}

StreamPreference SettingsFile::BilibiliStreamPreference() {
  return {.quality = QualityCapNamed(Read(kVideoSection, kBiliQualityKey)),
          .codec = VideoCodecNamed(Read(kVideoSection, kBiliCodecKey))};
}

std::string SettingsFile::ServiceBase() { return Read(kVideoSection, "B站接口"); }

}  // namespace shiliu
