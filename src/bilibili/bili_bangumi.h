#pragma once

#include <string>
#include <string_view>

#include "bilibili/bili_error.h"
#include "bilibili/bili_list_page.h"
#include "bilibili/bili_streams.h"
#include "bilibili/bili_view.h"

namespace shiliu {

// Reads a bangumi season (pgc/view/web/season), whose answer sits in "result": the
// season's title and cover, and one item per entry of episodes[], titled
// "第<title>话 <long_title>" where the title is a number (else "<title> <long_title>"),
// with its episode id and badge. All on one page.
BiliResult<BiliListPage> ReadBangumiSeason(std::string_view body);

// The ids of episode `episodeId` (digits) from its season's answer (pgc/view/web/season):
// its cid, bvid and aid, the episode found among episodes[] or, for an extra (PV, OP),
// among the episodes of section[]. kBadAnswer when the season has no such episode or
// names no cid for it.
BiliResult<BiliPartIds> ReadBangumiEpisodePart(std::string_view body, const std::string& episodeId);

// The season id a bangumi media page names (pgc/review/user: result.media.season_id),
// as digits; kBadAnswer when there is none.
BiliResult<std::string> ReadBangumiMedia(std::string_view body);

// Reads the streams of an episode (pgc/player/web/v2/playurl). The streams sit in
// result.video_info, or, in the older shape, in result itself. A members-only answer
// (-10403 that names no region, or one that offers only a preview) is kMembersOnly; a
// region lock (-10403 naming the region, or an AreaLimitPanel that blocks) is
// kRegionLocked. Neither gives the preview's streams.
BiliResult<BiliStreamSet> ReadBangumiPlayurl(std::string_view body);

}  // namespace shiliu
