/*
 * Reads season and series list pages. Both share one layout but name their paging fields
 * differently, so both go through ReadArchives with the field names passed in. ReadSeriesName
 * reads a series' name from a separate answer.
 */
#include "bilibili/bili_season_page.h"

#include <algorithm>

#include "bilibili/bili_answer.h"

namespace shiliu {
namespace {

// The archives of a season or series page, and whether a page follows, after the page's
// number, size and total under the names `numberName`, `sizeName` and "total".
BiliResult<BiliListPage> ReadArchives(std::string_view body, const char* numberName,
                                      const char* sizeName) {
  BiliResult<BiliListPage> result;
  const nlohmann::json data = ListPayload(body, "data", &result.error, &result.apiCode);
  // A refused or unreadable answer returns at once with an empty page.
  if (!result.ok()) return result;
  BiliListPage& page = result.value;
  for (const nlohmann::json& entry : ArrayMember(data, "archives")) {
    BiliListItem item;
    item.bvid = TextMember(entry, "bvid");
    item.title = TextMember(entry, "title");
    item.cover = HttpsAddress(TextMember(entry, "pic"));
    // Entries without a bvid are dropped, so a page may hold fewer items than its size.
    if (!item.bvid.empty()) page.items.push_back(std::move(item));
  }
  const nlohmann::json& paging = ObjectMember(data, "page");
  const std::int64_t number = IntegerMember(paging, numberName);
  const std::int64_t size = IntegerMember(paging, sizeName);
  const std::int64_t total = IntegerMember(paging, "total");
  // Clamped to 0..1,000,000 so a negative or huge total fits an int.
  page.total = static_cast<int>(std::clamp<std::int64_t>(total, 0, 1'000'000));
  // Page 2 of size 30 with total 75: 60 < 75, so a page follows. A missing number or size reads as
  // 0 and means no more.
  page.hasMore = number > 0 && size > 0 && number * size < total;
  const nlohmann::json& meta = ObjectMember(data, "meta");
  page.title = TextMember(meta, "name");
  page.cover = HttpsAddress(TextMember(meta, "cover"));
  return result;
}

}  // namespace

BiliResult<BiliListPage> ReadSeasonPage(std::string_view body) {
  return ReadArchives(body, "page_num", "page_size");
}

BiliResult<BiliListPage> ReadSeriesPage(std::string_view body) {
  return ReadArchives(body, "num", "size");
}

BiliResult<std::string> ReadSeriesName(std::string_view body) {
  BiliResult<std::string> result;
  // Unlike ReadArchives, the name is read even when the answer failed, so callers check ok()
  // before using it.
  const nlohmann::json data = ListPayload(body, "data", &result.error, &result.apiCode);
  result.value = TextMember(ObjectMember(data, "meta"), "name");
  return result;
}

}  // namespace shiliu
