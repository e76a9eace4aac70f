/*
 * Plans and checks a work's downloads. Folders are made through EnsureDownloadFolder.
 * WorkMediaJobs turns a WorksRow and a media choice into stamped jobs that share one file base.
 * WorkSavedWhole plans the same work's video files and checks each one against the folder's
 * download record and the disk.
 */
#include "blogger/works_download.h"

#include <filesystem>
#include <optional>

#include "app/download_folder.h"
#include "app/download_names.h"
#include "download/download_record.h"
#include "video/picture_jobs.h"

namespace shiliu {

std::string PrepareBloggerFolder(const std::string& author) {
  return PrepareListFolder(DownloadFolderFor(author));
}

std::string PrepareListFolder(const std::string& folder) {
  EnsureDownloadFolder(folder);
  return folder;
}

std::vector<MediaJob> WorkMediaJobs(const std::string& folder, const WorksRow& work,
                                    const WorksMediaChoice& choice, int row, int offset) {
  const std::string base = folder + StampedFileBase(work.title, offset);
  std::vector<MediaJob> jobs;
  auto take = [&](bool wanted, const std::string& url, const MediaKind& kind) {
    // A medium is left out when it is not chosen or has no address.
    if (wanted && !url.empty()) jobs.push_back(StampedMediaJob(kind, url, base, row));
  };
  // No image addresses means a video work; an image post gets no video job here.
  if (work.imageUrls.empty()) {
    take(choice.video, work.videoUrl, kVideoMedia);
  } else if (choice.video) {
    // An image post's "video" is its pictures.
    for (MediaJob& item : PictureJobs(base, work.imageUrls, row)) jobs.push_back(std::move(item));
  }
  take(choice.cover, work.coverUrl, kCoverMedia);
  take(choice.music, work.musicUrl, kMusicMedia);
  return jobs;
}

bool WorkSavedWhole(const std::string& folder, const WorksRow& work) {
  // Row -1: these jobs serve only to look files up in the record.
  const std::vector<MediaJob> files = WorkMediaJobs(folder, work, {.video = true}, -1);
  if (files.empty()) return false;
  const DownloadRecord record(folder);
  for (const MediaJob& file : files) {
    const std::optional<std::string> name = record.find(file.job.workId, file.job.kind);
    std::error_code error;
    // The error_code form makes a failing filesystem query count as not saved instead of throwing.
    if (!name || !std::filesystem::is_regular_file(std::filesystem::u8path(folder + *name), error))
      return false;
  }
  return true;
}

}  // namespace shiliu
