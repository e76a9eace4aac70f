#pragma once

// Names of the video window's controls used by its behaviour, as the form spells them;
// the names all three media windows share come from shared_control_names.h.

#include "ui/shared_control_names.h"

namespace shiliu::video_controls {

using namespace shared_controls;

inline constexpr char kParseButton[] = "超级按钮_解析";
inline constexpr char kParseTimer[] = "时钟_解析";
// The period of "时钟_解析" once a result is handed over: its first tick publishes it.
inline constexpr int kPublishDelayMs = 50;
inline constexpr char kLinkLabel[] = "标签_解析";
inline constexpr char kLoadingPicture[] = "图片框_加载";

// Detail labels of the tall (portrait) and the wide (landscape) picture areas.
inline constexpr char kPortraitDetail[] = "透明标签_详细";
inline constexpr char kLandscapeDetail[] = "透明标签_横详细";

inline constexpr char kHistoryList[] = "超级列表框1";

inline constexpr char kVideoBox[] = "选择框_视频";
inline constexpr char kCoverBox[] = "选择框_封面";
inline constexpr char kMusicBox[] = "选择框_音频";
inline constexpr char kAutoplayBox[] = "选择框_播放";
inline constexpr char kPlayCountEdit[] = "编辑框1_播放次";
inline constexpr char kServiceRouteRadio[] = "单选框_接口3";
inline constexpr char kDouyinRouteRadio[] = "单选框_本地1";
inline constexpr char kCookieButton[] = "超级按钮_CK";
// The Bilibili stream choosers: the highest quality and the codec.
inline constexpr char kQualityChooser[] = "组合框_清晰度";
inline constexpr char kCodecChooser[] = "组合框_编码";

// Download buttons of the video, cover and music rows.
inline constexpr char kDownloadVideoButton[] = "超级按钮7";
inline constexpr char kDownloadCoverButton[] = "超级按钮6";
inline constexpr char kDownloadMusicButton[] = "超级按钮8";

// Captions of the parse button.
inline constexpr char kParseCaption[] = "一 键 解 析";
inline constexpr char kBusyCaption[] = "正在 解 析 中";

}  // namespace shiliu::video_controls
