#pragma once

#include <functional>
#include <map>
#include <string>

#include "video/media_download.h"
#include "video/video_record.h"

namespace shiliu {

class VideoWindow;

// Saving and playing a result resolved on Bilibili. Its video and sound come as two
// streams that only answer requests carrying the site's headers, which the player cannot
// send: "视频" is the two streams downloaded with those headers and merged into
// one MP4, "音乐" the audio stream as ".m4a", "封面" the cover, "弹幕" and "字幕" the part's
// danmaku and subtitles beside the video (bili_side_files.h), and the player plays the
// merged file once it is saved. Files saved in this session are played again without a
// second download. Used on the UI thread.
class BilibiliSaves {
 public:
  // Called on the UI thread when a run ends, with its lines and the label they belong to.
  using Finished = std::function<void(const char* detail, const std::string& lines)>;

  explicit BilibiliSaves(VideoWindow& window);

  // Saves what `selection` asks of `shown` into DownloadRoot on a worker, then calls
  // `finished` unless the window is gone. With `play`, the video is saved whatever the
  // selection says and played when it is whole, in the player of `orientation`.
  void start(const VideoRecord& shown, MediaSelection selection, int orientation, bool play,
             Finished finished);

  // Plays the file saved in this session for the video stream `videoUrl`; false when
  // there is none (or it is gone).
  bool playSaved(const std::string& videoUrl, int orientation);

 private:
  void playFile(const std::string& path, int orientation);

  VideoWindow& m_window;
  std::map<std::string, std::string> m_savedVideos;  // video stream address → merged file
};

}  // namespace shiliu
