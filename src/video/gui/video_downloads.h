#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "video/gui/bilibili_saves.h"
#include "video/media_download.h"

namespace shiliu {

class VideoWindow;
namespace ui {
class DownloadBatch;
}

// Saving the shown result (DownloadCurrentMedia) and the three "下" buttons. Every run
// takes the labels, option boxes and orientation as they stand when it starts and
// downloads on the program's download engine, so the window never waits for a file.
// While it runs, the detail label of the shown orientation holds a live line per file
// ("【视频】：下载中 37%  2.1 MB/s"); when the run ends, those lines become its failure
// and success lines. Lines a run writes after another parse has begun start with the name
// of the work they belong to (WorkNamedLines), so that they are never read as the new
// work's. Hiding the window does not stop a run. Used on the UI thread.
class VideoDownloads {
 public:
  // RequestedDownload values: the kind the last "下" button asked for.
  static constexpr int kNone = 0;
  static constexpr int kVideo = 1;
  static constexpr int kCover = 2;
  static constexpr int kMusic = 3;

  explicit VideoDownloads(VideoWindow& window);
  ~VideoDownloads();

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
  struct Run {
    std::vector<MediaJob> items;
    std::vector<DownloadProgressEvent> latest;  // per item, once it reported
    std::vector<bool> reported;
    std::vector<bool> saved;       // per item, once it ended: complete or already present
    const char* detail = nullptr;  // the label the run writes to
    std::string block;             // its live lines as the label holds them
    std::shared_ptr<ui::DownloadBatch> batch;
    int parse = 0;      // the parses begun when it started
    std::string title;  // of the work it saves
  };

  void showLive(Run& run);
  void replaceBlock(Run& run, const std::string& text);
  void finish(std::list<Run>::iterator run);
  // The lines of a run started after `parse` parses, saving the work `title`, as they
  // land now: named after their work once another parse has begun.
  std::string landingLines(int parse, const std::string& title, const std::string& lines) const;
  VideoRecord shownRecord() const;
  // The option boxes as they stand and RequestedDownload.
  MediaSelection currentSelection() const;
  void startBilibili(const MediaSelection& selection, bool play);
  // One run has ended: the loading picture goes once no run and no parse is left.
  void endRun();

  VideoWindow& m_window;
  int m_requested = kNone;
  int m_running = 0;
  BilibiliSaves m_bilibili;
  std::list<Run> m_runs;
};

}  // namespace shiliu
