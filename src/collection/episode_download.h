#pragma once

#include <string>

#include "collection/episode_row.h"

namespace shiliu {

// What the four download buttons of a list save of each marked row.
enum class EpisodeDownloadType { kVideo = 1, kCover = 2, kMusic = 3, kAll = 4 };

// The outcome of one row's download: items that arrived complete, items that did not,
// and whether the last item did (the row's status shows that one).
struct EpisodeDownloadResult {
  int successes = 0;
  int failures = 0;
  bool lastSucceeded = false;
};

// Saves what `type` selects of one episode into `folder` (UTF-8, ending in "/"), in the
// order video (".mp4"), cover (".jpg"), music (".mp3"). Each file is named
// NumberedFileBase(number, title) and its extension, so the same episode always goes to
// the same file and a second download continues it; no name can lead out of the folder.
// An item counts as a success only when its file holds the complete answer. Blocks.
EpisodeDownloadResult DownloadEpisode(const EpisodeRow& episode, EpisodeDownloadType type,
                                      const std::string& folder);

// The status text a row shows after its download.
inline const char* DownloadStatus(const EpisodeDownloadResult& result) {
  return result.lastSucceeded ? kDownloadedStatus : kFailedStatus;
}

}  // namespace shiliu
