#include "video/media_download.h"

#include "app/download_names.h"

namespace shiliu {

std::vector<MediaJob> ShownMediaJobs(const VideoRecord& shown, const MediaSelection& selection,
                                     const std::string& folder) {
  const std::string base = folder + StampedFileBase(shown.title);
  std::vector<MediaJob> items;
  auto take = [&](const MediaKind& kind, const std::string& url) {
    items.push_back(StampedMediaJob(kind, url, base));
  };
  if (selection.video || selection.requested == 1) take(kVideoMedia, shown.videoUrl);
  if ((selection.cover && !shown.coverUrl.empty()) || selection.requested == 2) {
    take(kCoverMedia, shown.coverUrl);
  }
  if ((selection.music && !shown.musicUrl.empty()) || selection.requested == 3) {
    take(kMusicMedia, shown.musicUrl);
  }
  return items;
}

void MediaDownloadReport::add(const MediaKind& kind, bool saved) {
  std::string& lines = saved ? m_successes : m_failures;
  lines += kind.statusLine(saved);
  // The music line is the only one without a line break.
  if (&kind != &kMusicMedia) lines += "\r\n";
}

}  // namespace shiliu
