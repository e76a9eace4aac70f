#pragma once

namespace shiliu {

// One medium a download saves of a work or an episode: the extension of its file and the
// status lines that report it, without a line end (each window ends them its own way).
struct MediaKind {
  const char* extension;
  const char* savedLine;   // the file holds the complete answer
  const char* failedLine;  // it does not; the user is asked to fetch the address by hand

  const char* statusLine(bool saved) const { return saved ? savedLine : failedLine; }
};

inline constexpr MediaKind kVideoMedia{".mp4", "【 视 频 】：下载成功！",
                                       "【 视 频 】：下载失败！请复制地址人工下载！"};
inline constexpr MediaKind kCoverMedia{".jpg", "【 封 面 】：下载成功！",
                                       "【 封 面 】：下载失败！请复制地址人工下载！"};
inline constexpr MediaKind kMusicMedia{".mp3", "【 音 乐 】：下载成功！",
                                       "【 音 乐 】：下载失败！请复制地址人工下载！"};

}  // namespace shiliu
