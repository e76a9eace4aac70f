#include "collection/video_parts.h"

#include "app/download_names.h"
#include "bilibili/bili_episode_resolve.h"
#include "bilibili/bili_link.h"

namespace shiliu {
namespace {

constexpr char kVideoPage[] = "https://www.bilibili.com/video/";
constexpr char kUntitled[] = "无题";

}  // namespace

CollectionInfo PartsSummary(const BiliVideo& video, const std::string& link) {
  CollectionInfo info;
  info.link = link;
  info.collectionId = video.bvid;
  info.title = TitleName(video.title);
  info.author = video.owner;
  info.totalEpisodes = static_cast<int>(video.pages.size());
  info.coverUrl = video.cover;
  return info;
}

std::vector<EpisodeRow> PartRows(const BiliVideo& video) {
  std::vector<EpisodeRow> rows;
  for (const BiliPage& page : video.pages) {
    const std::string number = std::to_string(page.number);
    EpisodeRow row;
    row.number = number;
    row.title = page.title.empty() ? kUntitled : page.title;
    row.coverUrl = video.cover;
    row.videoUrl = PartPageAddress(video.bvid, page.number);
    row.orientation = std::to_string(PageOrientation(page));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string PartPageAddress(const std::string& bvid, int page) {
  return kVideoPage + bvid + "?p=" + std::to_string(page);
}

bool IsPartRow(const EpisodeRow& row) {
  return ReadBiliLink(row.videoUrl).kind == BiliLink::Kind::kVideo ||
         !BangumiEpisodeOf(row.videoUrl).empty();
}

}  // namespace shiliu
