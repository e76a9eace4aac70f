#include "blogger/works_download.h"

#include "app/download_folder.h"
#include "app/download_names.h"
#include "app/media_kinds.h"
#include "net/file_downloader.h"

namespace shiliu {

std::string PrepareBloggerFolder(const std::string& author) {
  const std::string folder = DownloadFolderFor(author);
  EnsureDownloadFolder(folder);
  return folder;
}

void SaveWorkMedia(const std::string& folder, const WorksRow& work, const WorksMediaChoice& choice,
                   const std::function<void(const std::string&)>& report) {
  const std::string base = folder + StampedFileBase(work.title);
  auto save = [&](bool wanted, const std::string& url, const MediaKind& kind) {
    if (!wanted || url.empty()) return;
    const DownloadOutcome outcome = FileDownloader::DownloadFile(url, base + kind.extension);
    report(kind.statusLine(outcome.complete));
  };
  save(choice.video, work.videoUrl, kVideoMedia);
  save(choice.cover, work.coverUrl, kCoverMedia);
  save(choice.music, work.musicUrl, kMusicMedia);
}

}  // namespace shiliu
