#pragma once

#include <string>
#include <vector>

#include "bilibili/bili_view.h"
#include "collection/collection_info.h"
#include "collection/episode_row.h"

namespace shiliu {

// A Bilibili video of several parts (分P), listed like the episodes of a collection. A
// part's row holds its page address ("https://www.bilibili.com/video/<bvid>?p=<n>") as
// its video address: its streams are resolved when it is downloaded, since stream
// addresses expire, and a data file that keeps the row keeps what resolves it again.

// The summary: the video's title (cleaned for a folder name), its uploader as the author,
// its cover, the number of parts, and the link it was read from.
CollectionInfo PartsSummary(const BiliVideo& video, const std::string& link);

// One row per part, in part order: the part's number, its title ("无题" when it has
// none), the video's cover, the part's page address, no music address, and the
// orientation of the part's dimension.
std::vector<EpisodeRow> PartRows(const BiliVideo& video);

// The page address of part `page` of a video: ".../video/<bvid>?p=<page>".
std::string PartPageAddress(const std::string& bvid, int page);

// Whether a row is a part's: its video address is a Bilibili video page or bangumi
// episode page, not media.
bool IsPartRow(const EpisodeRow& row);

}  // namespace shiliu
