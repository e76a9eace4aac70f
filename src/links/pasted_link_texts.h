#pragma once

namespace shiliu {

// What the windows and the command line say about a pasted link they cannot take, in
// the same words everywhere.

// No web address in the pasted text.
inline constexpr char kNoLinkText[] = "请输入正确的视频分享网址";

// A link that names no collection or list where one was asked for.
inline constexpr char kNotCollectionText[] = "您输入的是 非合集 分享网址！";

// A link of neither Douyin nor Bilibili.
inline constexpr char kOtherPlatformText[] = "暂不支持 别的平台 合集";

}  // namespace shiliu
