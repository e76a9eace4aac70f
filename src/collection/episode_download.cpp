#include "collection/episode_download.h"

#include <string_view>
#include <vector>

#include "app/download_names.h"
#include "app/media_kinds.h"
#include "net/file_downloader.h"

namespace shiliu {
namespace {

struct Item {
  std::string EpisodeRow::*address;
  std::string_view extension;
};

constexpr Item kVideo{&EpisodeRow::videoUrl, kVideoMedia.extension};
constexpr Item kCover{&EpisodeRow::coverUrl, kCoverMedia.extension};
constexpr Item kMusic{&EpisodeRow::musicUrl, kMusicMedia.extension};

std::vector<Item> ItemsOf(EpisodeDownloadType type) {
  switch (type) {
    case EpisodeDownloadType::kVideo:
      return {kVideo};
    case EpisodeDownloadType::kCover:
      return {kCover};
    case EpisodeDownloadType::kMusic:
      return {kMusic};
    case EpisodeDownloadType::kAll:
      return {kVideo, kCover, kMusic};
  }
  return {};
}

}  // namespace

EpisodeDownloadResult DownloadEpisode(const EpisodeRow& episode, EpisodeDownloadType type,
                                      const std::string& folder) {
  EpisodeDownloadResult result;
  const std::string base = folder + NumberedFileBase(episode.number, episode.title);
  for (const Item& item : ItemsOf(type)) {
    const std::string path = base + std::string(item.extension);
    result.lastSucceeded = FileDownloader::DownloadFile(episode.*item.address, path).complete;
    ++(result.lastSucceeded ? result.successes : result.failures);
  }
  return result;
}

}  // namespace shiliu
