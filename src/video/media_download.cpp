/*
 * Builds the download jobs for the shown result and turns their results into detail-label text.
 * ShownMediaJobs decides which media a run takes. MediaDownloadReport receives one add per
 * finished job and orders the lines in Lines.
 */
#include "video/media_download.h"

#include "app/download_names.h"
#include "video/image_post.h"
#include "video/picture_jobs.h"

namespace shiliu {

std::vector<MediaJob> ShownMediaJobs(const VideoRecord& shown, const MediaSelection& selection,
                                     const std::string& folder) {
  const std::string base = folder + StampedFileBase(shown.title);
  std::vector<MediaJob> items;
  auto take = [&](const MediaKind& kind, const std::string& url) {
    items.push_back(StampedMediaJob(kind, url, base));
  };
  // A requested kind is taken even when its address is empty. The box alone takes cover or music
  // only when its address is known.
  if (selection.video || selection.requested == 1) {
    // An image post's "video" is its pictures.
    if (shown.imageUrls.empty()) {
      take(kVideoMedia, shown.videoUrl);
    } else {
      for (MediaJob& item : PictureJobs(base, shown.imageUrls)) items.push_back(std::move(item));
    }
  }
  if ((selection.cover && !shown.coverUrl.empty()) || selection.requested == 2) {
    take(kCoverMedia, shown.coverUrl);
  }
  if ((selection.music && !shown.musicUrl.empty()) || selection.requested == 3) {
    take(kMusicMedia, shown.musicUrl);
  }
  return items;
}

void MediaDownloadReport::add(const MediaKind& kind, bool saved) {
  // Kinds are told apart by the address of the shared constants, so only kPictureMedia itself
  // counts as a picture, not a copy of it.
  if (&kind == &kPictureMedia) {
    ++m_pictures;
    if (saved) ++m_savedPictures;
    return;
  }
  std::string& lines = saved ? m_successes : m_failures;
  lines += kind.statusLine(saved);
  // The music line is the only one without a line break.
  if (&kind != &kMusicMedia) lines += "\r\n";
}

std::string MediaDownloadReport::Lines() const {
  if (m_pictures == 0) return m_failures + m_successes;
  // One line for all pictures, where the video line would stand.
  const std::string pictures = PicturesLine(m_savedPictures, m_pictures) + "\r\n";
  // If any picture failed, the pictures line goes ahead of the failure lines. Otherwise it heads
  // the success lines. Example: 3 of 4 saved puts it first.
  if (m_savedPictures < m_pictures) return pictures + m_failures + m_successes;
  return m_failures + pictures + m_successes;
}

}  // namespace shiliu
