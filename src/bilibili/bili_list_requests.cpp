/*
 * Builds the path, query parameters and signing flag for each Bilibili list interface; the client
 * that takes a BiliRequest does the fetching. Only the uploader page is signed, and only it
 * carries dm_img_* values. Those values are drawn afresh on each call from a per-thread engine, so
 * two requests for the same page differ. Page sizes come from the header constants, except
 * favourites, fixed at 20.
 */
#include "bilibili/bili_list_requests.h"

#include <QByteArray>
#include <random>

namespace shiliu {
namespace {

std::mt19937& Random() {
  // thread_local gives each thread its own engine, seeded once from random_device, so worker
  // threads never share mt19937 state.
  thread_local std::mt19937 engine{std::random_device{}()};
  return engine;
}

// Uniform over 0 to limit - 1; limit must be positive.
int RandomBelow(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(Random()); }

// What a browser's page sends as dm_img_str and dm_cover_img_str: base64 of `length`
// printable characters, its last two characters cut.
std::string DrawnText(int length) {
  QByteArray text;
  // ' ' + 1 + 0..93 spans character codes 33 to 126: printable ASCII without the space.
  for (int i = 0; i < length; ++i) text.append(static_cast<char>(' ' + 1 + RandomBelow(94)));
  const QByteArray encoded = text.toBase64();
  // 16 characters encode to 24 base64 characters ending "==", and cutting two leaves 22.
  return encoded.left(encoded.size() - 2).toStdString();
}

// The screen and scroll facts a browser's page reports, for a 1920×1080 screen at the top.
std::string Interactions() {
  const int width = 1920;
  const int height = 1080;
  // r and s are drawn on each call, and both triples are built from them. With r = 0 and s = 10:
  // wh = [6000, 6600, 0], of = [10, 20, 10].
  const int r = RandomBelow(114);
  const int s = RandomBelow(514);
  return R"({"ds":[],"wh":[)" + std::to_string(2 * width + 2 * height + 3 * r) + "," +
         std::to_string(4 * width - height + r) + "," + std::to_string(r) + R"(],"of":[)" +
         std::to_string(s) + "," + std::to_string(2 * s) + "," + std::to_string(s) + "]}";
}

}  // namespace

BiliRequest SpacePageRequest(const std::string& mid, int page) {
  return {"/x/space/wbi/arc/search",
          {{"mid", mid},
           {"pn", std::to_string(page)},
           {"ps", std::to_string(kSpacePageSize)},
           {"order", "pubdate"},
           {"tid", "0"},
           {"keyword", ""},
           {"platform", "web"},
           {"web_location", "333.1387"},
           {"dm_img_list", "[]"},
           {"dm_img_str", DrawnText(16 + RandomBelow(49))},
           {"dm_cover_img_str", DrawnText(32 + RandomBelow(97))},
           {"dm_img_inter", Interactions()}},
          true};
}

BiliRequest FavouritesPageRequest(const std::string& mediaId, int page) {
  return {"/x/v3/fav/resource/list",
          {{"media_id", mediaId},
           {"pn", std::to_string(page)},
           {"ps", "20"},
           {"order", "mtime"},
           {"type", "0"},
           {"tid", "0"},
           {"platform", "web"}},
          false};
}

BiliRequest SeasonPageRequest(const std::string& mid, const std::string& seasonId, int page) {
  return {"/x/polymer/web-space/seasons_archives_list",
          {{"mid", mid},
           {"season_id", seasonId},
           {"sort_reverse", "false"},
           {"page_num", std::to_string(page)},
           {"page_size", std::to_string(kArchivesPageSize)}},
          false};
}

BiliRequest SeriesPageRequest(const std::string& mid, const std::string& seriesId, int page) {
  return {"/x/series/archives",
          {{"mid", mid},
           {"series_id", seriesId},
           {"only_normal", "true"},
           {"sort", "asc"},
           {"pn", std::to_string(page)},
           {"ps", std::to_string(kArchivesPageSize)}},
          false};
}

BiliRequest SeriesRequest(const std::string& seriesId) {
  return {"/x/series/series", {{"series_id", seriesId}}, false};
}

BiliRequest BangumiSeasonRequest(const std::string& id) {
  // Any id not starting with "ep" is sent as a season_id after its two-letter prefix is dropped:
  // "ss42" → season_id=42. An "md" id therefore belongs to BangumiMediaRequest.
  const bool episode = id.starts_with("ep");
  return {"/pgc/view/web/season", {{episode ? "ep_id" : "season_id", id.substr(2)}}, false};
}

BiliRequest BangumiMediaRequest(const std::string& mediaId) {
  return {"/pgc/review/user", {{"media_id", mediaId}}, false};
}

BiliRequest BangumiPlayurlRequest(const std::string& episodeId) {
  return {"/pgc/player/web/v2/playurl",
          {{"ep_id", episodeId}, {"fnval", "4048"}, {"fnver", "0"}, {"fourk", "1"}},
          false};
}

}  // namespace shiliu
