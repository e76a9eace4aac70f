#pragma once

#include "bilibili/bili_side_files.h"

namespace shiliu {

namespace ui {
class Form;
}

// The "弹幕" and "字幕" check boxes that the video and the collection window both show,
// by the name both forms give them. They ask for a Bilibili video's danmaku and
// subtitles beside its saved video.
inline constexpr char kDanmakuBox[] = "选择框_弹幕";
inline constexpr char kSubtitleBox[] = "选择框_字幕";

// Checks the boxes as the settings file says ("弹幕", "字幕" in the video section;
// unchecked when absent) and writes each box's state there ("真" / "假") the moment it
// changes, so both windows share them. UI thread.
void WireSideFileBoxes(ui::Form& form);

// What the boxes ask for now.
SideFileChoice CheckedSideFiles(const ui::Form& form);

}  // namespace shiliu
