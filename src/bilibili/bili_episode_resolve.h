#pragma once

#include <string>

#include "bilibili/bili_client.h"

namespace shiliu {

// The page address of a bangumi episode: "https://www.bilibili.com/bangumi/play/ep<id>".
std::string BangumiEpisodeAddress(const std::string& episodeId);

// The episode id of a bangumi episode's page address; empty for any other address.
std::string BangumiEpisodeOf(const std::string& address);

// The streams of one bangumi episode, chosen as for a video (the client's preference), from
// pgc/player/web/v2/playurl. Only the choice is filled: the episode's title and cover
// are the list's. A members-only or region-locked episode fails (ReadBangumiPlayurl).
BiliResult<BiliResolution> ResolveBangumiEpisode(const BiliClient& client,
                                                 const std::string& episodeId);

// The ids of a bangumi episode's part, which its danmaku and subtitles are asked for
// with: the playurl answer names none, so they are read from the episode's entry in its
// season (pgc/view/web/season?ep_id=, ReadBangumiEpisodePart).
BiliResult<BiliPartIds> FetchBangumiEpisodePart(const BiliClient& client,
                                                const std::string& episodeId);

// The streams of the row address of a list: a video page (ResolveBiliLink) or a bangumi
// episode (ResolveBangumiEpisode).
BiliResult<BiliResolution> ResolveRowAddress(const BiliClient& client, const std::string& address);

}  // namespace shiliu
