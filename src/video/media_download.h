#pragma once

#include <string>

#include "video/video_record.h"

namespace shiliu {

// What a download run of the shown result saves: the option boxes, and the kind the last
// "下" button asked for (RequestedDownload: 0 none, 1 video, 2 cover, 3 music), which
// stays in force for every later run until another button changes it.
struct MediaSelection {
  bool video = false;
  bool cover = false;
  bool music = false;
  int requested = 0;
};

// The lines one download run adds to the detail label: every failure line, then every
// success line.
struct MediaDownloadReport {
  std::string failures;
  std::string successes;
  std::string Lines() const { return failures + successes; }
};

// Saves the shown result's video (".mp4"), cover (".jpg") and music (".mp3"), as the
// selection asks, straight into DownloadRoot (created when missing). All files of one run
// share one base, StampedFileBase(title). Cover and music are taken from the boxes only
// when their address is known; the video always. A file counts as saved only when it
// holds the complete answer of the server. Blocks; run it on a worker thread.
MediaDownloadReport DownloadShownMedia(const VideoRecord& shown, const MediaSelection& selection);

}  // namespace shiliu
