#pragma once

#include <string>

#include "bilibili/stream_preference.h"

namespace shiliu {

// Section and key names of the settings file used by more than one window.
inline constexpr char kVideoSection[] = "视频解析";
inline constexpr char kHistorySection[] = "解析历史";
// Keys of section "视频解析" holding the Bilibili stream preference, by the chooser's names.
inline constexpr char kBiliQualityKey[] = "B站清晰度";
inline constexpr char kBiliCodecKey[] = "B站编码";

// The settings file "视频配置.ini" in the user's Documents folder: the video window's
// options, the Douyin cookie, the blogger page count, the parse history and the hosts.
// Every access reads or writes the file at once; nothing is cached, so a value written
// by one window or thread is what the next read anywhere sees. Texts are UTF-8 (stored
// as GBK). Reads and writes follow IniFile, writes are atomic and serialized.
//
// The Documents folder is QStandardPaths::DocumentsLocation, looked up on every call:
// tests redirect it by setting HOME and XDG_CONFIG_HOME to a temporary folder before the
// call (Qt takes the folder from $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/Documents).
//
// The file holds login cookies, so every write leaves it readable by its owner only
// (mode 0600), also a file that an older build created with wider permissions.
class SettingsFile {
 public:
  // Full path of the settings file.
  static std::string Path();

  // Makes Path() name `path` from now on, for every thread (a program run with another
  // settings file); empty text goes back to the one in the Documents folder.
  static void UseFile(const std::string& path);

  // The value of `key` in `section`, or `defaultValue` when it is absent.
  static std::string Read(const std::string& section, const std::string& key,
                          const std::string& defaultValue = "");

  // Stores `value`; creates the Documents folder, the file, the section and the key as
  // needed. False when the file cannot be written.
  static bool Write(const std::string& section, const std::string& key, const std::string& value);

  // The content a new settings file starts with: 519 bytes of GBK, lines joined by CR LF.
  static const std::string& DefaultContent();

  // Writes DefaultContent() when the file does not exist yet; an existing file, even one
  // holding a single key, is left as it is. True when this call created the file.
  static bool EnsureDefaultContent();

  // Options of the video window stored as "真" / "假" in section "视频解析"; only
  // exactly "真" counts as on.
  static bool ReadFlag(const std::string& key);
  static bool WriteFlag(const std::string& key, bool on);

  // "默认接口": "3" for the B站 route, "4" (also when absent) for the 抖音 route.
  static std::string DefaultRoute();

  // "翻页": pages of works the blogger window loads, "2" when absent.
  static std::string PageCount();

  // "同时下载": how many downloads run at once, 1 to 16; 3 when absent or not a number.
  static int ParallelDownloads();

  // "分段下载": how many connections one large file is fetched on at once, 1 (one file, one
  // connection) to 8; 4 when absent or not a number.
  static int SegmentedDownloads();

  // "抖音CK": the cookie the Douyin requests send.
  static std::string DouyinCookie();
  static bool SetDouyinCookie(const std::string& cookie);

  // "哔哩CK": the Bilibili login cookie the Bilibili requests send; empty for a guest.
  static std::string BilibiliCookie();
  static bool SetBilibiliCookie(const std::string& cookie);

  // "抖音站点": the Douyin web site, "https://www.douyin.com" when absent.
  static std::string DouyinSite();

  // "B站站点": origin of Bilibili's web interfaces, "https://api.bilibili.com" when absent.
  static std::string BilibiliApiSite();
  // "B站短链": origin of Bilibili's short links, "https://b23.tv" when absent.
  static std::string BilibiliShortLinkSite();

  // "B站清晰度" and "B站编码": which Bilibili streams to save; "最高" and "AVC" when a key is
  // absent or holds a name the chooser does not offer.
  static StreamPreference BilibiliStreamPreference();

  // "B站接口": base address of the parsing service (ending in "/api/"); empty when not set,
  // and then the B站 route resolves links itself.
  static std::string ServiceBase();
};

}  // namespace shiliu
