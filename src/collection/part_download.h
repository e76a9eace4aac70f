#pragma once

#include <string>
#include <vector>

#include "bilibili/bili_client.h"
#include "bilibili/bili_side_files.h"
#include "collection/episode_download.h"
#include "collection/episode_row.h"
#include "download/job_wait.h"
#include "video/stream_pair_save.h"

namespace shiliu {

// Downloads of a part row (IsPartRow): a part of a video, or a bangumi episode. Its video
// and music are resolved when it is downloaded (ResolveRowAddress): "视频" is the part's
// streams merged into one MP4, "音乐" its audio stream as ".m4a", "封面" the video's
// cover; every request carries the Bilibili headers. With any button, the side files
// `sides` asks for are saved too: "弹幕" and "字幕" of the part (bili_side_files.h), an
// episode's by the ids its season gives it. The files are named like an episode's,
// NumberedFileBase(number, title) and the extension, in `folder` (UTF-8, ending in "/").

// The items `type` and `sides` select of the part, in the order video, cover, music,
// danmaku, subtitles, as the batch counts and shows them: the row, the kind and the file
// of each (no address: a part's media addresses are known only once it is resolved).
std::vector<DownloadJob> PartItems(const EpisodeRow& part, EpisodeDownloadType type,
                                   const std::string& folder, int row, SideFileChoice sides = {});

// Saves the items of PartItems(part, type, folder, row, sides) and tells how each ended,
// in that order. The page address is resolved on `client` only when music, a video's
// side file, or a video not yet saved whole (MergedVideoSaved), is asked for; when that
// fails, those items fail and the cover is still fetched. An episode's side files need
// only its season. A video saved whole is already present without any
// request. Every file is fetched through `fetch`, as a job of the row named by the item it serves.
// When the site refuses the streams for a reason the row should show (members only, a
// region lock), *refusal (when given) receives the status word (PartRefusalStatus). When
// the video is saved now, *savedStream (when given) receives the quality and codec of its
// stream as the client's preference chose it ("720P 高清 · AV1", ChosenStreamName).
// Blocks; run it on a worker thread.
std::vector<DownloadEnd> SavePart(const BiliClient& client, const EpisodeRow& part,
                                  EpisodeDownloadType type, const std::string& folder, int row,
                                  const JobFetch& fetch, const StreamMerge& merge,
                                  std::string* refusal = nullptr, SideFileChoice sides = {},
                                  std::string* savedStream = nullptr);

// The status word of a row whose streams the site refused with `error`: "会员专享" for a
// members-only episode, "地区限制" for a region lock, empty for any other failure.
std::string PartRefusalStatus(BiliError error);

}  // namespace shiliu
