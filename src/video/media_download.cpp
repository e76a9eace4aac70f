#include "video/media_download.h"

#include <filesystem>

#include "app/download_names.h"
#include "app/paths.h"
#include "net/file_downloader.h"

namespace shiliu {

namespace {

struct MediaKind {
  const char* extension;
  const char* successLine;
  const char* failureLine;
};

constexpr MediaKind kVideo{".mp4", "【 视 频 】：下载成功！\r\n",
                           "【 视 频 】：下载失败！请复制地址人工下载！\r\n"};
constexpr MediaKind kCover{".jpg", "【 封 面 】：下载成功！\r\n",
                           "【 封 面 】：下载失败！请复制地址人工下载！\r\n"};
constexpr MediaKind kMusic{".mp3", "【 音 乐 】：下载成功！",
                           "【 音 乐 】：下载失败！请复制地址人工下载！"};

}  // namespace

MediaDownloadReport DownloadShownMedia(const VideoRecord& shown, const MediaSelection& selection) {
  std::error_code ignored;
  std::filesystem::create_directory(std::filesystem::path(DownloadRoot()), ignored);
  const std::string base = DownloadRoot() + StampedFileBase(shown.title);

  MediaDownloadReport report;
  auto save = [&](const MediaKind& kind, const std::string& url) {
    DownloadOutcome outcome = FileDownloader::DownloadFile(url, base + kind.extension);
    if (outcome.complete) {
      report.successes += kind.successLine;
    } else {
      report.failures += kind.failureLine;
    }
  };
  if (selection.video || selection.requested == 1) save(kVideo, shown.videoUrl);
  if ((selection.cover && !shown.coverUrl.empty()) || selection.requested == 2) {
    save(kCover, shown.coverUrl);
  }
  if ((selection.music && !shown.musicUrl.empty()) || selection.requested == 3) {
    save(kMusic, shown.musicUrl);
  }
  return report;
}

}  // namespace shiliu
