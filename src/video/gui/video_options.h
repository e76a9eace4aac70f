#pragma once

namespace shiliu {

namespace ui {
class Form;
}

// The option controls of the video window write their state to the settings file the
// moment they change: the four check boxes ("真" / "假"), the play count as typed, the
// route radio buttons ("默认接口" 3 or 4), the Bilibili quality and codec the user chooses
// ("B站清晰度", "B站编码", by the chosen item's text; the next parse on the B站 route
// chooses its streams so). The "Cookie" button stores the cookie copied to
// the clipboard for the checked route: on "B站" a Bilibili login cookie under "哔哩CK",
// else a Douyin cookie under "抖音CK", the keys the requests of each site send. UI thread.
void WireVideoOptions(ui::Form& form);

}  // namespace shiliu
