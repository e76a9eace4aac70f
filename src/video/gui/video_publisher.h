#pragma once

namespace shiliu {

class PictureShow;
class VideoDownloads;
class VideoWindow;

// PublishResult, the tick of "时钟_解析" after a worker handed a result over: stops the
// timer, restores the parse button, plays the video in the player of its orientation
// (when "选择框_播放" is checked) with the success text beside it (an image post: its
// pictures one after another in that place, its music playing), starts the download of
// what the options ask for, adds the history row on top (numbered on from the top row,
// at most 18 rows) and stores the record in the settings file. UI thread.
void PublishResult(VideoWindow& window, VideoDownloads& downloads, PictureShow& pictures);

}  // namespace shiliu
