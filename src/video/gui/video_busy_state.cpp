/*
 * Switches the parse button between busy and idle, and tells the two apart by its caption alone.
 */
#include "video/gui/video_busy_state.h"

#include "ui/form.h"
#include "video/gui/video_controls.h"

namespace shiliu {

using namespace video_controls;

void ShowParseBusy(ui::Form& form) {
  form.setVisible(kLoadingPicture, true);
  form.setText(kParseButton, kBusyCaption);
  for (const char* label : {kTitleLabel, kCoverLabel, kVideoLabel, kMusicLabel}) {
    form.setText(label, "");
  }
  form.setEnabled(kParseButton, false);
}

void RestoreParseIdle(ui::Form& form) {
  form.setText(kParseButton, kParseCaption);
  form.setEnabled(kParseButton, true);
  form.setVisible(kLoadingPicture, false);
}

// Any caption other than kParseCaption, such as one a queue sets, counts as busy even while the
// button is enabled.
bool ParseIdle(const ui::Form& form) { return form.text(kParseButton) == kParseCaption; }

}  // namespace shiliu
