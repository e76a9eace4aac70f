#pragma once

namespace shiliu {

class VideoWindow;

// The parse button's click: takes the first web address out of the clipboard text as
// CurrentLink (also shown in "标签_解析"), counts a parse begun (downloads still running
// from before then name their work), puts the window into its busy state and starts
// the worker of the checked route: "B站" for links holding "bilibili" or b23.tv short
// links, resolved here or, when "B站接口" names a parsing service, by that service; "抖音"
// for links holding "douyin" (exact, case matters). No address, a link of the other
// platform, or no route checked: the user is told, and the window stays or returns idle.
// UI thread.
void OnParseClicked(VideoWindow& window);

}  // namespace shiliu
