#pragma once

// Names of the blogger window's controls used by its behaviour, as the form spells them;
// the names all three media windows share come from shared_control_names.h.

#include "ui/shared_control_names.h"

namespace shiliu::blogger_controls {

using namespace shared_controls;

inline constexpr char kAddressEdit[] = "编辑框_地址";
inline constexpr char kPasteButton[] = "超级按钮_粘贴";
inline constexpr char kVisitButton[] = "超级按钮_访问";
inline constexpr char kAnalyseButton[] = "超级按钮_解析";
inline constexpr char kStatusLabel[] = "标签_提示";
inline constexpr char kPageCounterLabel[] = "标签_当前";
inline constexpr char kPagesEdit[] = "编辑框_页";

// The profile.
inline constexpr char kAuthorLabel[] = "标签_作者";
inline constexpr char kUidLabel[] = "标签_uid";
inline constexpr char kFollowingLabel[] = "标签_关注";
inline constexpr char kFavoritedLabel[] = "标签_获赞";
inline constexpr char kFollowersLabel[] = "标签_粉丝";
inline constexpr char kWorksLabel[] = "标签_作品";
inline constexpr char kSignatureLabel[] = "标签_简介";
inline constexpr char kIpLocationLabel[] = "标签_IP属地";
inline constexpr char kAvatarPicture[] = "图片框_头像";

// The works list and the playing of the shown work.
inline constexpr char kWorksList[] = "超级列表框_作品";
inline constexpr char kPlayTimer[] = "时钟1";
inline constexpr char kCloseCoversButton[] = "超级按钮_关闭";

// Download buttons of the video, cover and music rows.
inline constexpr char kDownloadVideoButton[] = "超级按钮7";
inline constexpr char kDownloadCoverButton[] = "超级按钮6";
inline constexpr char kDownloadMusicButton[] = "超级按钮8";

// The batch download: kinds, checking rows, and the start button.
inline constexpr char kVideoBox[] = "选择框_视频";
inline constexpr char kCoverBox[] = "选择框_封面";
inline constexpr char kMusicBox[] = "选择框_音频";
inline constexpr char kCheckAllButton[] = "超级按钮_全选";
inline constexpr char kInvertButton[] = "超级按钮_反选";
inline constexpr char kDownloadCheckedButton[] = "超级按钮_全部";

}  // namespace shiliu::blogger_controls
