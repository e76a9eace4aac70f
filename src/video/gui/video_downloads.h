#pragma once

#include <string>

#include "video/gui/bilibili_saves.h"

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

  // A result resolved on Bilibili comes as streams the player cannot fetch: automatic
  // playback saves its video (whatever the boxes say, besides what they ask for) and
  // plays the merged file once it is whole.
  void DownloadAndPlay();
  // A double click on such a result: plays the file this session saved of it, or saves
  // it first.
  void PlayBilibiliVideo();

 private:
  void finish(int orientation, const std::string& lines);
  VideoRecord shownRecord() const;
  void startBilibili(bool play);
  // One run has ended: the loading picture goes once no run and no parse is left.
  void endRun();

  VideoWindow& m_window;
  int m_requested = kNone;
  int m_running = 0;
  BilibiliSaves m_bilibili;
};

}  // namespace shiliu
