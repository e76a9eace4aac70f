#pragma once

namespace shiliu {

class VideoWindow;
struct VideoRecord;

// The result the video window shows lives in its four result labels; an image post's
// pictures are kept beside them in the window's state, and its video label says that it
// is one and how many pictures it has.

// Writes the title, video, cover and music labels, in this order, and keeps the record's
// pictures and stream name. Any thread.
void ShowResultLabels(VideoWindow& window, const VideoRecord& record);

// The shown result as the labels hold it, without original link and orientation; with
// the kept stream name while the video label still holds its stream's address. It is
// an image post (with the kept pictures and no video address) only while the video label
// still shows the pictures' summary: labels cleared or written since without pictures
// make it a plain video again.
VideoRecord ShownResult(VideoWindow& window);

}  // namespace shiliu
