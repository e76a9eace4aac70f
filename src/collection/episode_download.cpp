/*
 * Turns one episode row into download jobs, and turns how a row's last item ended into the row's
 * status text. ItemsOf picks the media items a button type asks for; each item pairs a pointer to
 * the row field holding the address with the media kind that gives the job's kind name and
 * extension. EpisodeJobs names every file from the folder plus NumberedFileBase of number and
 * title. For an image post, the video item becomes its picture jobs instead.
 */
#include "collection/episode_download.h"

#include "app/download_names.h"
#include "app/media_kinds.h"
#include "video/picture_jobs.h"

namespace shiliu {
namespace {

// The member pointer lets one loop read videoUrl, coverUrl or musicUrl of any row.
struct Item {
  std::string EpisodeRow::*address;
  const MediaKind* kind;
};

constexpr Item kVideo{&EpisodeRow::videoUrl, &kVideoMedia};
constexpr Item kCover{&EpisodeRow::coverUrl, &kCoverMedia};
constexpr Item kMusic{&EpisodeRow::musicUrl, &kMusicMedia};

std::vector<Item> ItemsOf(EpisodeDownloadType type) {
  switch (type) {
    case EpisodeDownloadType::kVideo:
      return {kVideo};
    case EpisodeDownloadType::kCover:
      return {kCover};
    case EpisodeDownloadType::kMusic:
      return {kMusic};
    // This order (video, cover, music) is the order of the returned jobs.
    case EpisodeDownloadType::kAll:
      return {kVideo, kCover, kMusic};
    // No media items, so EpisodeJobs returns an empty list for this type.
    case EpisodeDownloadType::kSideFiles:
      return {};
  }
  // Reached only for a value outside the enum; it gives no jobs as well.
  return {};
}

}  // namespace

std::vector<DownloadJob> EpisodeJobs(const EpisodeRow& episode, EpisodeDownloadType type,
                                     const std::string& folder, int row) {
  const std::string base = folder + NumberedFileBase(episode.number, episode.title);
  std::vector<DownloadJob> jobs;
  for (const Item& item : ItemsOf(type)) {
    // Matched by the kind's address, so only kVideo's item qualifies; a row with pictures gets
    // picture jobs even when it also holds a video address.
    if (item.kind == &kVideoMedia && !episode.imageUrls.empty()) {
      // An image post's "video" is its pictures.
      for (MediaJob& picture : PictureJobs(base, episode.imageUrls, row)) {
        picture.job.workId.clear();  // episodes keep their numbered names
        jobs.push_back(std::move(picture.job));
      }
      continue;
    }
    DownloadJob job;
    job.url = episode.*item.address;
    job.path = base + item.kind->extension;
    job.kind = item.kind->name;
    job.row = row;
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// Failed, and any value outside the switch, end at kFailedStatus.
const char* EpisodeStatus(DownloadEnd lastItem) {
  switch (lastItem) {
    case DownloadEnd::Completed:
      return kDownloadedStatus;
    case DownloadEnd::AlreadyPresent:
      return kPresentStatus;
    case DownloadEnd::Cancelled:
      return kStoppedStatus;
    case DownloadEnd::Failed:
      break;
  }
  return kFailedStatus;
}

}  // namespace shiliu
