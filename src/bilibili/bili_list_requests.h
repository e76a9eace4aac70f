#pragma once

#include <string>
#include <utility>
#include <vector>

namespace shiliu {

// One interface request of a Bilibili list, for BiliClient::fetch.
struct BiliRequest {
  std::string path;
  std::vector<std::pair<std::string, std::string>> params;
  bool sign = false;
};

// The size of a page of an uploader's videos.
inline constexpr int kSpacePageSize = 30;
// Seasons and series are asked for in pages of this size.
inline constexpr int kArchivesPageSize = 30;

// Page `page` (from 1) of an uploader's videos, newest first: x/space/wbi/arc/search,
// signed, with the dm_img_* parameters the site expects of a browser (drawn afresh).
BiliRequest SpacePageRequest(const std::string& mid, int page);
// Page `page` of a favourites folder: x/v3/fav/resource/list, 20 a page.
BiliRequest FavouritesPageRequest(const std::string& mediaId, int page);
// Page `page` of a season: x/polymer/web-space/seasons_archives_list.
BiliRequest SeasonPageRequest(const std::string& mid, const std::string& seasonId, int page);
// Page `page` of a series: x/series/archives, oldest first.
BiliRequest SeriesPageRequest(const std::string& mid, const std::string& seriesId, int page);
// The facts of a series, its name among them: x/series/series.
BiliRequest SeriesRequest(const std::string& seriesId);
// A bangumi season by "ep<N>" or "ss<N>": pgc/view/web/season.
BiliRequest BangumiSeasonRequest(const std::string& id);
// The season of a bangumi media id (digits after "md"): pgc/review/user.
BiliRequest BangumiMediaRequest(const std::string& mediaId);
// The streams of a bangumi episode: pgc/player/web/v2/playurl, not signed.
BiliRequest BangumiPlayurlRequest(const std::string& episodeId);

}  // namespace shiliu
