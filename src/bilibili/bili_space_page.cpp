/*
 * Reads one page of an uploader's video list into a BiliListPage. Items come from data.list.vlist,
 * paging from data.page, and the title is built from the uploader name the entries carry.
 */
#include "bilibili/bili_space_page.h"

#include <algorithm>

#include "bilibili/bili_answer.h"

namespace shiliu {

BiliResult<BiliListPage> ReadSpacePage(std::string_view body) {
  BiliResult<BiliListPage> result;
  const nlohmann::json data = ListPayload(body, "data", &result.error, &result.apiCode);
  // A refused or unreadable answer returns at once with an empty page.
  if (!result.ok()) return result;
  BiliListPage& page = result.value;
  for (const nlohmann::json& entry : ArrayMember(ObjectMember(data, "list"), "vlist")) {
    BiliListItem item;
    item.bvid = TextMember(entry, "bvid");
    item.title = TextMember(entry, "title");
    item.cover = HttpsAddress(TextMember(entry, "pic"));
    // The author comes from the first entry that names one, even an entry dropped below for
    // lacking a bvid.
    if (page.author.empty()) page.author = TextMember(entry, "author");
    if (!item.bvid.empty()) page.items.push_back(std::move(item));
  }
  const nlohmann::json& paging = ObjectMember(data, "page");
  const std::int64_t number = IntegerMember(paging, "pn");
  const std::int64_t size = IntegerMember(paging, "ps");
  const std::int64_t count = IntegerMember(paging, "count");
  // With pn=3, ps=30 and count=95, 90 < 95, so another page follows. A missing pn or ps reads as 0
  // and stops paging.
  page.total = static_cast<int>(std::clamp<std::int64_t>(count, 0, 1'000'000));
  page.hasMore = number > 0 && size > 0 && number * size < count;
  // With no author found, the title stays empty.
  if (!page.author.empty()) page.title = page.author + "的投稿";
  return result;
}

}  // namespace shiliu
