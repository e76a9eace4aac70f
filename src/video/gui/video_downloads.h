#pragma once

#include <string>

namespace shiliu {

class VideoWindow;

// Saving the shown result (DownloadCurrentMedia) and the three "下" buttons. Every run
// takes the labels, option boxes and orientation as they stand when it starts, downloads
// on a worker thread (also for the buttons, so the window never freezes on a large
// video), and then appends its failure and success lines to the detail label of the
// shown orientation. Used on the UI thread.
class VideoDownloads {
 public:
  // RequestedDownload values: the kind the last "下" button asked for.
  static constexpr int kNone = 0;
  static constexpr int kVideo = 1;
  static constexpr int kCover = 2;
  static constexpr int kMusic = 3;

  explicit VideoDownloads(VideoWindow& window);

  // Saves what the option boxes and RequestedDownload ask for into DownloadRoot.
  void DownloadCurrentMedia();

  // A "下" button: this kind is saved now and by every later run, whatever the boxes say,
  // until another button is pressed.
  void RequestDownload(int kind);

  int requestedDownload() const { return m_requested; }

 private:
  void finish(int orientation, const std::string& lines);

  VideoWindow& m_window;
  int m_requested = kNone;
  int m_running = 0;
};

}  // namespace shiliu
