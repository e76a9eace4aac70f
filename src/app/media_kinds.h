#pragma once

#include <string_view>

namespace shiliu {

// One medium a download saves of a work or an episode: its name (shown with the progress
// and kept in the download record), the extension of its file and the status lines that
// report it, without a line end (each window ends them its own way).
struct MediaKind {
  const char* name;
  const char* extension;
  const char* savedLine;   // the file holds the complete answer
  const char* failedLine;  // it does not; the user is asked to fetch the address by hand

  const char* statusLine(bool saved) const { return saved ? savedLine : failedLine; }
};

inline constexpr MediaKind kVideoMedia{"视频", ".mp4", "【 视 频 】：下载成功！",
                                       "【 视 频 】：下载失败！请复制地址人工下载！"};
inline constexpr MediaKind kCoverMedia{"封面", ".jpg", "【 封 面 】：下载成功！",
                                       "【 封 面 】：下载失败！请复制地址人工下载！"};
inline constexpr MediaKind kMusicMedia{"音乐", ".mp3", "【 音 乐 】：下载成功！",
                                       "【 音 乐 】：下载失败！请复制地址人工下载！"};
// A Bilibili video's comments ("弹幕") and CC subtitles ("字幕"), saved beside its video.
// They come from the site's interfaces, not from an address the user could fetch.
inline constexpr MediaKind kDanmakuMedia{"弹幕", ".ass", "【 弹 幕 】：下载成功！",
                                         "【 弹 幕 】：下载失败！"};
inline constexpr MediaKind kSubtitleMedia{"字幕", ".srt", "【 字 幕 】：下载成功！",
                                          "【 字 幕 】：下载失败！"};

// The kind of that name ("视频", "封面", "音乐"); null for any other name.
inline const MediaKind* MediaKindNamed(std::string_view name) {
  for (const MediaKind* kind : {&kVideoMedia, &kCoverMedia, &kMusicMedia}) {
    if (name == kind->name) return kind;
  }
  return nullptr;
}

}  // namespace shiliu
