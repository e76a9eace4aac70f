#pragma once

namespace shiliu {

class VideoWindow;
struct VideoParseOutcome;

// Worker routines of the two parse routes, started by the parse button with CurrentLink
// set and the window busy. A result is handed over to the UI thread in a fixed order:
// the four result labels, then cover picture and orientation, then ParseState 1, and as
// the very last write the 50 ms period of "时钟_解析", whose tick publishes it. A failure
// restores the idle button itself and never starts that timer.

// Hands a result (status kPublished) over to the UI thread in that order: the routes'
// workers and the link queue's end so. Worker thread.
void HandOver(VideoWindow& window, const VideoParseOutcome& outcome);

// The 抖音 route: share link, then video page, with the stored Douyin cookie. No video
// identifier: a message box. No play address in the page: the failure text in the wide
// detail label; when the link was a collection's, ParseState 3 then hands it over to the
// collection window. A collection found by the link forms is handed over the same way
// without asking for a video page; a blogger's page goes to the home window; a page this
// window does not parse gets one message naming what it is and what the window takes.
void ParseDouyinVideo(VideoWindow& window);

// The B站 route without a parsing service: the link is resolved on Bilibili's own
// interfaces, with the login cookie stored under "哔哩CK" when there is one. A link that
// gives no result restores the idle button and says why in a message box.
void ParseBilibiliVideo(VideoWindow& window);

// The B站 route through the parsing service set under "B站接口". A refused answer is
// shown whole in the wide detail label.
void ParseViaService(VideoWindow& window);

}  // namespace shiliu
