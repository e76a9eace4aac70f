#pragma once

#include <string>
#include <vector>

#include "collection/episode_row.h"
#include "download/download_job.h"

namespace shiliu {

// What the four download buttons of a list save of each marked row; kSideFiles, none of
// the three media, serves a Bilibili part's danmaku and subtitles asked for alone (the
// command line's -k danmaku,subtitles).
enum class EpisodeDownloadType { kVideo = 1, kCover = 2, kMusic = 3, kAll = 4, kSideFiles = 5 };

// The files `type` selects of one episode, in the order video (".mp4", or the pictures of
// an image post, each with the extension of its served type), cover (".jpg"),
// music (".mp3"), as jobs for `row` saving into `folder` (UTF-8, ending in "/"). Each file
// is named NumberedFileBase(number, title) and its extension, so the same episode always
// goes to the same file: a second download finds it complete or continues it. No name
// can lead out of the folder.
std::vector<DownloadJob> EpisodeJobs(const EpisodeRow& episode, EpisodeDownloadType type,
                                     const std::string& folder, int row);

// The status word of a row whose items have all ended, after how its last item ended.
const char* EpisodeStatus(DownloadEnd lastItem);

}  // namespace shiliu
