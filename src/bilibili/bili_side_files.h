#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bilibili/bili_client.h"

namespace shiliu {

// Files saved beside a Bilibili video's MP4 from the site's interfaces: its comments
// ("弹幕") and its CC subtitles ("字幕"). Each save tells how it went in one status line
// (without a line end); `saved` is false only when the user asked for something that
// exists and did not get it. Paths are UTF-8; `base` is the video file's path without
// ".mp4". Each call blocks; run it on a worker thread.
struct SideFileReport {
  bool saved = false;
  std::string line;
};

// The comments of part `cid` (x/v1/dm/list.so, a raw deflate body): the XML as served
// once inflated at base + ".xml", and the same comments as ASS subtitles (DanmakuAss) at
// base + ".ass".
SideFileReport SaveDanmaku(const BiliClient& client, std::int64_t cid, const std::string& base);

// Every CC subtitle of the part `part` names (the signed x/player/wbi/v2 lists them, asked
// by its video's bvid, else its aid) as SRT at base + "." + language + ".srt"
// ("视频.zh-CN.srt"). A part without subtitles is no failure: its line says there are
// none. When the list is empty because only a logged-in user sees it
// (need_login_subtitle), the line says a login is needed.
SideFileReport SaveSubtitles(const BiliClient& client, const BiliPartIds& part,
                             const std::string& base);

// The lines of those two cases.
inline constexpr char kNoSubtitlesLine[] = "【 字 幕 】：该视频没有字幕";
inline constexpr char kSubtitlesNeedLoginLine[] = "【 字 幕 】：需登录B站后才能下载字幕";

// Reads the link (ReadVideoLink) and the video's facts, and picks the part the link
// names (the first one when it names none).
BiliResult<BiliPartIds> ReadLinkedPart(const BiliClient& client, std::string_view text);

// Which side files a download saves.
struct SideFileChoice {
  bool danmaku = false;
  bool subtitles = false;
  bool any() const { return danmaku || subtitles; }
};

// The side files `choice` asks for of the part `part` (nothing: its ids could not be
// read, and each asked-for kind fails), in the order danmaku, subtitles.
std::vector<SideFileReport> SaveSideFiles(const BiliClient& client, SideFileChoice choice,
                                          const BiliPartIds* part, const std::string& base);

}  // namespace shiliu
