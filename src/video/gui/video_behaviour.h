#pragma once

#include "video/gui/link_queue.h"
#include "video/gui/picture_show.h"
#include "video/gui/video_downloads.h"
#include "video/gui/video_history_list.h"

namespace shiliu {

class VideoWindow;

// The video window's behaviour, attached to its frame: the parse button and its routes,
// the queue of several links, publishing, the history list, the copy and download buttons
// and the options. Created with the window; starts LoadVideoWindowState on a worker.
class VideoBehaviour {
 public:
  explicit VideoBehaviour(VideoWindow& window);

  VideoDownloads& downloads() { return m_downloads; }
  const PictureShow& pictures() const { return m_pictures; }

 private:
  VideoWindow& m_window;
  VideoDownloads m_downloads;
  PictureShow m_pictures;
  VideoHistoryList m_history;
  LinkQueue m_queue;
};

}  // namespace shiliu
