#include "collection/part_download.h"

#include <optional>

#include "app/download_names.h"
#include "app/media_kinds.h"
#include "bilibili/bili_episode_resolve.h"
#include "bilibili/bili_record.h"
#include "video/stream_files.h"

namespace shiliu {
namespace {

MediaSelection SelectionOf(EpisodeDownloadType type) {
  const bool all = type == EpisodeDownloadType::kAll;
  return {.video = all || type == EpisodeDownloadType::kVideo,
          .cover = all || type == EpisodeDownloadType::kCover,
          .music = all || type == EpisodeDownloadType::kMusic};
}

}  // namespace

std::vector<DownloadJob> PartItems(const EpisodeRow& part, EpisodeDownloadType type,
                                   const std::string& folder, int row, SideFileChoice sides) {
  const std::string base = folder + NumberedFileBase(part.number, part.title);
  const MediaSelection selection = SelectionOf(type);
  std::vector<DownloadJob> items;
  auto add = [&](bool asked, const MediaKind& kind, const char* extension) {
    if (!asked) return;
    DownloadJob item;
    item.path = base + extension;
    item.kind = kind.name;
    item.row = row;
    items.push_back(std::move(item));
  };
  add(selection.video, kVideoMedia, kVideoMedia.extension);
  add(selection.cover, kCoverMedia, kCoverMedia.extension);
  add(selection.music, kMusicMedia, kAudioStreamExtension);
  add(sides.danmaku, kDanmakuMedia, kDanmakuMedia.extension);
  add(sides.subtitles, kSubtitleMedia, kSubtitleMedia.extension);
  return items;
}

std::vector<DownloadEnd> SavePart(const BiliClient& client, const EpisodeRow& part,
                                  EpisodeDownloadType type, const std::string& folder, int row,
                                  const JobFetch& fetch, const StreamMerge& merge,
                                  std::string* refusal, SideFileChoice sides,
                                  std::string* savedStream) {
  MediaSelection selection = SelectionOf(type);
  const std::string base = folder + NumberedFileBase(part.number, part.title);
  // A part already saved whole needs no stream addresses: it reads "已存在" even when the
  // site cannot be reached.
  const bool videoSaved = selection.video && MergedVideoSaved(base);
  if (videoSaved) selection.video = false;
  const std::string episode = BangumiEpisodeOf(part.videoUrl);
  VideoRecord shown;
  shown.title = part.title;
  StreamTags tags;
  std::optional<BiliPartIds> ids;
  // A video's resolution names its part; a bangumi episode's names none, so the ids of
  // its side files are read from its season below.
  if (selection.video || selection.music || (sides.any() && episode.empty())) {
    const BiliResult<BiliResolution> resolved = ResolveRowAddress(client, part.videoUrl);
    if (resolved.ok()) {
      shown = ToVideoRecord(resolved.value, part.videoUrl);
      if (shown.title.empty()) shown.title = part.title;  // an episode's is the list's
      tags = {StreamTag(resolved.value.choice.video), StreamTag(resolved.value.choice.audio)};
      if (episode.empty()) {
        ids = {resolved.value.video.bvid, resolved.value.page.cid, resolved.value.video.aid};
      }
    } else {
      selection.video = selection.music = false;  // nothing to fetch them from
      if (refusal != nullptr) *refusal = PartRefusalStatus(resolved.error);
    }
  }
  if (sides.any() && !episode.empty()) {
    const BiliResult<BiliPartIds> episodePart = FetchBangumiEpisodePart(client, episode);
    if (episodePart.ok()) ids = episodePart.value;
  }
  shown.coverUrl = part.coverUrl;

  const StreamFetch streamFetch = [&fetch, row](const std::string& url, const std::string& path,
                                                const MediaKind& item) {
    DownloadJob job;
    job.url = url;
    job.path = path;
    job.kind = item.name;
    job.row = row;
    job.headerLines = BiliHeaderLines();
    return fetch(std::move(job));
  };
  StreamPairReport report = SaveStreamPair(shown, selection, base, streamFetch, merge, tags);
  if (videoSaved) report.video = DownloadEnd::AlreadyPresent;
  if (savedStream != nullptr && report.video == DownloadEnd::Completed)
    *savedStream = shown.streamName;

  std::vector<DownloadEnd> ends;
  for (const DownloadJob& item : PartItems(part, type, folder, row)) {
    if (item.kind == kVideoMedia.name) ends.push_back(report.video);
    if (item.kind == kCoverMedia.name) ends.push_back(report.cover);
    if (item.kind == kMusicMedia.name) ends.push_back(report.music);
  }
  // The side files come last, in the order of their items.
  for (const SideFileReport& side : SaveSideFiles(client, sides, ids ? &*ids : nullptr, base))
    ends.push_back(side.saved ? DownloadEnd::Completed : DownloadEnd::Failed);
  return ends;
}

std::string PartRefusalStatus(BiliError error) {
  if (error == BiliError::kMembersOnly) return "会员专享";
  if (error == BiliError::kRegionLocked) return "地区限制";
  return {};
}

}  // namespace shiliu
