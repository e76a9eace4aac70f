#pragma once

namespace shiliu {

namespace ui {
class Form;
}

// The option controls of the video window write their state to the settings file the
// moment they change: the four check boxes ("真" / "假"), the play count as typed, the
// route radio buttons ("默认接口" 3 or 4). The "Cookie" button stores a Douyin cookie
// copied to the clipboard under "抖音CK", the key the Douyin requests send. UI thread.
void WireVideoOptions(ui::Form& form);

}  // namespace shiliu
