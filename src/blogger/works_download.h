#pragma once

#include <functional>
#include <string>

#include "blogger/works_row.h"

namespace shiliu {

// The media of a work a download saves: the per-item "下" buttons choose one, the batch
// download the kinds checked in the window.
struct WorksMediaChoice {
  bool video = false;
  bool cover = false;
  bool music = false;

  bool any() const { return video || cover || music; }
};

// Makes sure DownloadRoot and, in it, the blogger's folder (named after the author with
// DownloadFolderFor, so no author text can lead elsewhere) exist, one level at a time.
// Returns the folder's path, ending in "/".
std::string PrepareBloggerFolder(const std::string& author);

// Saves what `choice` asks for of one work into `folder`, in the order video (".mp4"),
// cover (".jpg"), music (".mp3"), skipping a medium whose address is empty. The files of
// the work share one name, StampedFileBase(work.title). After each file, `report` gets
// its status line: the success line only when the file holds the complete answer, the
// failure line otherwise. Blocks; run it on a worker thread.
void SaveWorkMedia(const std::string& folder, const WorksRow& work, const WorksMediaChoice& choice,
                   const std::function<void(const std::string&)>& report);

}  // namespace shiliu
