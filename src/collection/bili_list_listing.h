#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "bilibili/bili_client.h"
#include "bilibili/bili_list_link.h"
#include "collection/collection_info.h"
#include "collection/episode_row.h"

namespace shiliu {

// Status texts of list rows: a favourite whose video is gone, which downloads skip; a
// bangumi episode shows its badge ("会员", "付费", "限免") instead of "待命".
inline constexpr char kDeadStatus[] = "已失效";

// The least time between the answer of a list's page and the request of the next.
inline constexpr std::chrono::milliseconds kBiliListPace{300};

// The message of a listing stopped by the site's risk control.
inline constexpr char kListRiskControlText[] = "B站风控拦截，请登录后重试或稍后再试";
// The message of a favourites folder its owner keeps private.
inline constexpr char kPrivateFavouritesText[] =
    "该收藏夹为私密收藏夹，登录收藏夹主人的账号后才能查看";

// Where a listing reports what it finds, on the listing's thread, as it finds it.
struct BiliListingCallbacks {
  // The summary, once, after the first page and before any row.
  std::function<void(const CollectionInfo&)> summary;
  // Each row in list order, numbered 1, 2, ... in that order, with its status text.
  std::function<void(const EpisodeRow&, const std::string& status)> row;
  // Asked before each page: true ends the listing there (the program is ending).
  std::function<bool()> stopped = [] { return false; };
};

// How a listing ended: every page listed (ok), or the error that stopped it; the rows
// listed before it stay listed.
struct BiliListingEnd {
  BiliError error = BiliError::kNone;
  int apiCode = 0;
  int rows = 0;  // rows listed
  bool ok() const { return error == BiliError::kNone; }
};

// Lists every video of the list `link` names (its kind is not kNone), page after page,
// asking for a page no sooner than `pace` after the previous page's answer came. A video of
// one part is one row holding its page address (PartPageAddress); a video of several
// parts (as its view tells, asked for each video whose list does not say it has one part)
// is one row per part, titled "<title> P<n> <part>". A dead favourite is listed with
// kDeadStatus; a bangumi episode holds its episode page address (BangumiEpisodeAddress).
// Blocks; run it on a worker thread.
BiliListingEnd ListBiliList(const BiliClient& client, const BiliListLink& link,
                            const std::string& pasted, const BiliListingCallbacks& callbacks,
                            std::chrono::milliseconds pace = kBiliListPace);

// The message for the user of a listing that ended with `end` ("" for a complete one):
// risk control (-352, -412, HTTP 412) says kListRiskControlText, a refused favourites
// folder (-403) kPrivateFavouritesText, anything else its error's message.
std::string BiliListingMessage(const BiliListLink& link, const BiliListingEnd& end);

}  // namespace shiliu
