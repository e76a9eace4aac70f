#pragma once

#include <string>
#include <vector>

#include "app/media_job.h"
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

// The status of a row whose work is saved whole in the list's folder already.
inline constexpr char kWorksSavedStatus[] = "已下载";

// Makes sure DownloadRoot and, in it, the blogger's folder (named after the author with
// DownloadFolderFor, so no author text can lead elsewhere) exist, one level at a time.
// Returns the folder's path, ending in "/".
std::string PrepareBloggerFolder(const std::string& author);
// Makes sure DownloadRoot and `folder`, a folder right below it ending in "/", exist.
// Returns the folder.
std::string PrepareListFolder(const std::string& folder);

// The files `choice` asks for of one work, in the order video (".mp4", or the pictures of
// an image post, PictureJobs), cover (".jpg"),
// music (".mp3"), leaving out a medium whose address is empty, as jobs for list row `row`.
// The files of the work share one name, `folder` + StampedFileBase(work.title, offset):
// a batch gives its works offsets 0, 1, 2, ... so that no two share a name.
std::vector<MediaJob> WorkMediaJobs(const std::string& folder, const WorksRow& work,
                                    const WorksMediaChoice& choice, int row, int offset = 0);

// Whether the folder's download record names, for every file of the work's video (the
// pictures of an image post), a file that is there whole; a partial file does not count.
// False for a work without a video address or pictures.
bool WorkSavedWhole(const std::string& folder, const WorksRow& work);

}  // namespace shiliu
