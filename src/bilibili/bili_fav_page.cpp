/*
 * Turns one favourites-folder answer into a list page. The folder's facts come from data.info, and
 * one item comes from each video entry of data.medias. The total and the more-pages flag are also
 * taken from the answer.
 */
#include "bilibili/bili_fav_page.h"

#include <algorithm>

#include "bilibili/bili_answer.h"

namespace shiliu {
namespace {

constexpr int kVideoMedia = 2;  // medias[].type of a video; 12 audio, 21 a season

}  // namespace

BiliResult<BiliListPage> ReadFavouritesPage(std::string_view body) {
  BiliResult<BiliListPage> result;
  // ListPayload hands back data, or sets the error and code when the answer failed; the page is
  // then returned empty.
  const nlohmann::json data = ListPayload(body, "data", &result.error, &result.apiCode);
  if (!result.ok()) return result;
  BiliListPage& page = result.value;
  const nlohmann::json& info = ObjectMember(data, "info");
  page.title = TextMember(info, "title");
  page.author = TextMember(ObjectMember(info, "upper"), "name");
  page.cover = HttpsAddress(TextMember(info, "cover"));
  // media_count is held to 0..1,000,000 before narrowing to int, so a negative or huge count
  // cannot wrap.
  page.total =
      static_cast<int>(std::clamp<std::int64_t>(IntegerMember(info, "media_count"), 0, 1'000'000));
  for (const nlohmann::json& entry : ArrayMember(data, "medias")) {
    // Entries of any other type are skipped, so a page can hold fewer items than its size.
    if (IntegerMember(entry, "type") != kVideoMedia) continue;
    BiliListItem item;
    item.bvid = TextMember(entry, "bvid");
    // The id is taken from "bvid", else from "bv_id"; an entry with neither is dropped.
    if (item.bvid.empty()) item.bvid = TextMember(entry, "bv_id");
    item.title = TextMember(entry, "title");
    item.cover = HttpsAddress(TextMember(entry, "cover"));
    item.parts =
        static_cast<int>(std::clamp<std::int64_t>(IntegerMember(entry, "page"), 0, 10'000));
    // Any non-zero attr marks the video dead, but it stays listed.
    item.dead = IntegerMember(entry, "attr") != 0;
    if (!item.bvid.empty()) page.items.push_back(std::move(item));
  }
  const auto more = data.find("has_more");
  // A missing or non-boolean has_more counts as no further pages.
  page.hasMore = more != data.end() && more->is_boolean() && more->get<bool>();
  return result;
}

}  // namespace shiliu
