#include "video/media_download.h"

#include "app/download_folder.h"
#include "app/download_names.h"
#include "app/media_kinds.h"
#include "app/paths.h"
#include "net/file_downloader.h"

namespace shiliu {

MediaDownloadReport DownloadShownMedia(const VideoRecord& shown, const MediaSelection& selection) {
  EnsureDownloadFolder(DownloadRoot());
  const std::string base = DownloadRoot() + StampedFileBase(shown.title);

  MediaDownloadReport report;
  // Video and cover lines end in a line break and the music line does not: the detail
  // label shows the report exactly as the window always has.
  auto save = [&](const MediaKind& kind, const std::string& url, const char* lineEnd) {
    DownloadOutcome outcome = FileDownloader::DownloadFile(url, base + kind.extension);
    std::string& lines = outcome.complete ? report.successes : report.failures;
    lines += kind.statusLine(outcome.complete);
    lines += lineEnd;
  };
  if (selection.video || selection.requested == 1) save(kVideoMedia, shown.videoUrl, "\r\n");
  if ((selection.cover && !shown.coverUrl.empty()) || selection.requested == 2) {
    save(kCoverMedia, shown.coverUrl, "\r\n");
  }
  if ((selection.music && !shown.musicUrl.empty()) || selection.requested == 3) {
    save(kMusicMedia, shown.musicUrl, "");
  }
  return report;
}

}  // namespace shiliu
