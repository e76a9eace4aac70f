#include "blogger/works_download.h"

#include <filesystem>

#include "app/download_names.h"
#include "app/file_checks.h"
#include "app/paths.h"
#include "net/file_downloader.h"

namespace shiliu {

namespace {

struct MediaFile {
  const char* extension;
  const char* successLine;
  const char* failureLine;
};

constexpr MediaFile kVideoFile{".mp4", "【 视 频 】：下载成功！",
                               "【 视 频 】：下载失败！请复制地址人工下载！"};
constexpr MediaFile kCoverFile{".jpg", "【 封 面 】：下载成功！",
                               "【 封 面 】：下载失败！请复制地址人工下载！"};
constexpr MediaFile kMusicFile{".mp3", "【 音 乐 】：下载成功！",
                               "【 音 乐 】：下载失败！请复制地址人工下载！"};

void MakeFolder(const std::string& path) {
  if (DirectoryExists(path)) return;
  std::error_code ignored;
  std::filesystem::create_directory(std::filesystem::path(path), ignored);
}

}  // namespace

std::string PrepareBloggerFolder(const std::string& author) {
  MakeFolder(DownloadRoot());
  const std::string folder = DownloadFolderFor(author);
  MakeFolder(folder);
  return folder;
}

void SaveWorkMedia(const std::string& folder, const WorksRow& work, const WorksMediaChoice& choice,
                   const std::function<void(const std::string&)>& report) {
  const std::string base = folder + StampedFileBase(work.title);
  auto save = [&](bool wanted, const std::string& url, const MediaFile& file) {
    if (!wanted || url.empty()) return;
    const DownloadOutcome outcome = FileDownloader::DownloadFile(url, base + file.extension);
    report(outcome.complete ? file.successLine : file.failureLine);
  };
  save(choice.video, work.videoUrl, kVideoFile);
  save(choice.cover, work.coverUrl, kCoverFile);
  save(choice.music, work.musicUrl, kMusicFile);
}

}  // namespace shiliu
