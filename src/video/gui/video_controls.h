#pragma once

// Names of the video window's controls used by its behaviour, as the form spells them.

namespace shiliu::video_controls {

inline constexpr char kParseButton[] = "超级按钮_解析";
inline constexpr char kParseTimer[] = "时钟_解析";
inline constexpr char kLinkLabel[] = "标签_解析";
inline constexpr char kLoadingPicture[] = "图片框_加载";

inline constexpr char kTitleLabel[] = "透明标签_标题";
inline constexpr char kCoverLabel[] = "透明标签_封面";
inline constexpr char kVideoLabel[] = "透明标签_视频";
inline constexpr char kMusicLabel[] = "透明标签_音频";

// The tall (portrait) picture area with its detail label, and the wide (landscape) one.
inline constexpr char kPortraitPicture[] = "图片框_封面";
inline constexpr char kPortraitDetail[] = "透明标签_详细";
inline constexpr char kLandscapePicture[] = "图片框_横封面";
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

// Copy buttons of the title, cover, video and music rows, and the download buttons of the
// video, cover and music rows.
inline constexpr char kCopyTitleButton[] = "超级按钮2";
inline constexpr char kCopyCoverButton[] = "超级按钮3";
inline constexpr char kCopyVideoButton[] = "超级按钮4";
inline constexpr char kCopyMusicButton[] = "超级按钮1";
inline constexpr char kDownloadVideoButton[] = "超级按钮7";
inline constexpr char kDownloadCoverButton[] = "超级按钮6";
inline constexpr char kDownloadMusicButton[] = "超级按钮8";

// Captions of the parse button.
inline constexpr char kParseCaption[] = "一 键 解 析";
inline constexpr char kBusyCaption[] = "正在 解 析 中";

// Title of the window's warning boxes.
inline constexpr char kNoticeTitle[] = "温暖提醒";

}  // namespace shiliu::video_controls
