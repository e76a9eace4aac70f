#pragma once

// Names of the controls the video, collection and blogger forms all have, as the forms
// spell them, and the title those windows give their reminder boxes. Each window's own
// names are in its <window>_controls.h, which brings these in.

namespace shiliu::shared_controls {

// Labels of the shown item's title, cover, video and music addresses.
inline constexpr char kTitleLabel[] = "透明标签_标题";
inline constexpr char kCoverLabel[] = "透明标签_封面";
inline constexpr char kVideoLabel[] = "透明标签_视频";
inline constexpr char kMusicLabel[] = "透明标签_音频";

// The tall (portrait) picture area and the wide (landscape) one.
inline constexpr char kPortraitPicture[] = "图片框_封面";
inline constexpr char kLandscapePicture[] = "图片框_横封面";

// Copy buttons beside the title, cover, video and music labels.
inline constexpr char kCopyTitleButton[] = "超级按钮2";
inline constexpr char kCopyCoverButton[] = "超级按钮3";
inline constexpr char kCopyVideoButton[] = "超级按钮4";
inline constexpr char kCopyMusicButton[] = "超级按钮1";

// Title of the windows' reminder boxes.
inline constexpr char kNoticeTitle[] = "温暖提醒";

}  // namespace shiliu::shared_controls
