/*
 * Turns a resolved link and the chosen kinds into a SavePlan. A single work that is not a Bilibili
 * video becomes plain jobs straight into root. A Bilibili video becomes one SaveTask that fetches
 * and merges its streams. Each live list row becomes plain jobs or a part task, all in a folder
 * named for the list. Each task's run copies what it needs, so it can run on worker threads after
 * PlanSaves returns; RunSavePlan pairs its returned ends with its items by position.
 */
#include "cli/save_plan.h"

#include <optional>

#include "app/download_names.h"
#include "app/media_kinds.h"
#include "bilibili/bili_side_files.h"
#include "collection/bili_list_listing.h"
#include "collection/episode_download.h"
#include "collection/part_download.h"
#include "collection/video_parts.h"
#include "video/media_download.h"
#include "video/stream_files.h"
#include "video/stream_pair_save.h"

namespace shiliu::cli {

namespace {

// The list buttons' types that together save the chosen kinds: one button for all three,
// and the side files alone when no medium is asked for.
std::vector<EpisodeDownloadType> ListTypes(const MediaChoice& kinds) {
  // Example: video and cover without music give kVideo then kCover, so a part row becomes two
  // tasks.
  if (kinds.video && kinds.cover && kinds.music) return {EpisodeDownloadType::kAll};
  std::vector<EpisodeDownloadType> types;
  if (kinds.video) types.push_back(EpisodeDownloadType::kVideo);
  if (kinds.cover) types.push_back(EpisodeDownloadType::kCover);
  if (kinds.music) types.push_back(EpisodeDownloadType::kMusic);
  // With no medium chosen a row still gets one type, so it is still visited and can carry its side
  // files.
  if (types.empty()) types.push_back(EpisodeDownloadType::kSideFiles);
  return types;
}

// A Bilibili video's streams merged as the video window saves them, and the side files
// of the part its link names beside them (`known` when the resolution kept its ids).
SaveTask StreamPairTask(const VideoRecord& record, const std::optional<BiliPartIds>& known,
                        const MediaSelection& selection, SideFileChoice sides,
                        const std::string& root, const BiliClient& client) {
  const std::string base = root + StampedFileBase(record.title);
  SaveTask task;
  // Items are added in the fixed order video, cover, music, danmaku, subtitles; a cover or music
  // without a URL adds none, so there can be fewer items than kinds asked.
  auto item = [&](bool asked, const MediaKind& kind, const char* extension) {
    if (!asked) return;
    DownloadJob job;
    job.path = base + extension;
    job.kind = kind.name;
    task.items.push_back(std::move(job));
  };
  item(selection.video, kVideoMedia, kVideoMedia.extension);
  item(selection.cover && !record.coverUrl.empty(), kCoverMedia, kCoverMedia.extension);
  item(selection.music && !record.musicUrl.empty(), kMusicMedia, kAudioStreamExtension);
  item(sides.danmaku, kDanmakuMedia, kDanmakuMedia.extension);
  item(sides.subtitles, kSubtitleMedia, kSubtitleMedia.extension);
  task.run = [record, known, selection, sides, base, client,
              items = task.items](const JobFetch& fetch) {
    const StreamFetch streamFetch = [&fetch](const std::string& url, const std::string& path,
                                             const MediaKind&) {
      DownloadJob job;
      job.url = url;
      job.path = path;
      job.kind = "音视频流";
      job.headerLines = BiliHeaderLines();
      return fetch(std::move(job));
    };
    const StreamPairReport report =
        SaveStreamPair(record, selection, base, streamFetch, &MergeStreamFiles);
    std::vector<DownloadEnd> ends;
    for (const DownloadJob& item : items) {
      // Only media items take an end from the report here; the side-file items get theirs from the
      // loop below, appended after them, so the ends stay in item order only if SaveSideFiles
      // reports danmaku before subtitles.
      if (item.kind == kVideoMedia.name) ends.push_back(report.video);
      if (item.kind == kCoverMedia.name) ends.push_back(report.cover);
      if (item.kind == kMusicMedia.name) ends.push_back(report.music);
    }
    // No side file asked: the ends already cover every item.
    if (!sides.any()) return ends;
    // Without ids from the resolution (the parsing service's result) they are read from
    // the link.
    std::optional<BiliPartIds> part = known;
    if (!part) {
      BiliResult<BiliPartIds> read = ReadLinkedPart(client, record.originalLink);
      // A failed read leaves part empty, and SaveSideFiles is then given a null part.
      if (read.ok()) part = std::move(read.value);
    }
    for (const SideFileReport& side : SaveSideFiles(client, sides, part ? &*part : nullptr, base))
      ends.push_back(side.saved ? DownloadEnd::Completed : DownloadEnd::Failed);
    return ends;
  };
  return task;
}

}  // namespace

SavePlan PlanSaves(const ResolvedLink& resolved, const MediaChoice& kinds, const std::string& root,
                   const BiliClient& client) {
  SavePlan plan;
  plan.folder = root;
  MediaSelection selection;
  selection.video = kinds.video;
  selection.cover = kinds.cover;
  selection.music = kinds.music;
  const SideFileChoice sides{kinds.danmaku, kinds.subtitles};
  switch (resolved.kind) {
    case ResolvedLink::Kind::kVideo:
    case ResolvedLink::Kind::kImagePost:
      for (MediaJob& item : ShownMediaJobs(resolved.record, selection, root))
        plan.jobs.push_back(std::move(item.job));
      return plan;
    case ResolvedLink::Kind::kBilibiliVideo:
      plan.tasks.push_back(
          StreamPairTask(resolved.record, resolved.part, selection, sides, root, client));
      return plan;
    case ResolvedLink::Kind::kCollection:
    case ResolvedLink::Kind::kPartList:
    case ResolvedLink::Kind::kBilibiliList:
      break;
    case ResolvedLink::Kind::kUserPage:
    case ResolvedLink::Kind::kFailed:
      return plan;
  }
  // Only the list kinds reach this point, since every other case returns; the root is replaced by
  // a folder named for the list's title.
  plan.folder = DownloadFolderFor(root, resolved.summary.title);
  for (std::size_t row = 0; row < resolved.items.size(); ++row) {
    const ListedItem& item = resolved.items[row];
    // A skipped dead row still advances row, so rowNumber stays the row's zero-based index in the
    // listing.
    if (item.status == kDeadStatus) continue;
    // The side files come once a row, with its first type.
    SideFileChoice rowSides = sides;
    for (EpisodeDownloadType type : ListTypes(kinds)) {
      const int rowNumber = static_cast<int>(row);
      // Rows that are not parts become plain jobs for each type; rowSides is passed only to part
      // tasks.
      if (!IsPartRow(item.row)) {
        for (DownloadJob& job : EpisodeJobs(item.row, type, plan.folder, rowNumber))
          plan.jobs.push_back(std::move(job));
        continue;
      }
      plan.tasks.push_back({PartItems(item.row, type, plan.folder, rowNumber, rowSides),
                            [client, part = item.row, type, folder = plan.folder, rowNumber,
                             rowSides](const JobFetch& fetch) {
                              return SavePart(client, part, type, folder, rowNumber, fetch,
                                              &MergeStreamFiles, nullptr, rowSides);
                            }});
      // Cleared after the first type, so a part row with kVideo and kCover saves its danmaku and
      // subtitles once.
      rowSides = {};
    }
  }
  return plan;
}

}  // namespace shiliu::cli
