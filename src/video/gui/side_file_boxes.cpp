/*
 * Loads the two side-file boxes from the settings file and writes each click back, so both windows
 * read the same values.
 */
#include "video/gui/side_file_boxes.h"

#include <utility>

#include "app/settings_file.h"
#include "ui/form.h"

namespace shiliu {

void WireSideFileBoxes(ui::Form& form) {
  const std::pair<const char*, const char*> boxes[] = {{kDanmakuBox, "弹幕"},
                                                       {kSubtitleBox, "字幕"}};
  for (const auto& [box, key] : boxes) {
    form.setChecked(box, SettingsFile::ReadFlag(key));
    // The handler holds form by reference and looks the box up at click time, so it stores the
    // state the click just set.
    form.onClick(box, [&form, box, key] { SettingsFile::WriteFlag(key, form.isChecked(box)); });
  }
}

SideFileChoice CheckedSideFiles(const ui::Form& form) {
  return {form.isChecked(kDanmakuBox), form.isChecked(kSubtitleBox)};
}

}  // namespace shiliu
