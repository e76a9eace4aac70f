/*
 * Turns one captured JSON answer of a user's list into a ListPage. ReadListPage first decides
 * refusals from an empty body and the status_code, then reads the paging fields and branches on
 * the kind. Folders and collections each become one marker-titled row plus an id and name pair;
 * every other kind goes through ReadWorksPage. The remaining functions build the addresses and
 * texts with which those rows and refusals are shown.
 */
#include "blogger/list_page.h"

#include "blogger/works_page.h"
#include "links/web_address.h"
#include "text/json_document.h"
#include "text/text_utils.h"

namespace shiliu {

namespace {

constexpr char kNotLoggedInText[] = "请先在本窗口登录抖音";

// The member of an answer that holds the list's items.
std::string ItemsKey(ListKind kind) {
  if (kind == ListKind::kFolders) return "collects_list";
  if (kind == ListKind::kCollections) return "mix_infos";
  // Works, likes, saved works and one folder's or collection's works all keep their items under
  // "aweme_list".
  return "aweme_list";
}

std::string MemberText(const JsonDocument& answer, const std::string& path) {
  return answer.GetMember(path).ToText();
}

// "1" and "true" count as true, as does any other non-empty text; "", "0" and "false" count as
// false.
bool Truthy(const std::string& value) { return !value.empty() && value != "0" && value != "false"; }

std::string OriginOf(const std::string& address) {
  const std::optional<WebAddress> parts = SplitWebAddress(address);
  return parts ? parts->origin : std::string();
}

std::string ListRowTitle(const char* marker, const std::string& name, const std::string& count) {
  // E.g. kFolderRowMarker, "旅行" and "12" give "【收藏夹】旅行（12个作品）"; an empty count shows as 0.
  return marker + name + "（" + (count.empty() ? "0" : count) + "个作品）";
}

void ReadFolders(const JsonDocument& answer, const std::string& origin, ListPage& page) {
  const int count = answer.GetCount("collects_list");
  for (int j = 0; j < count; ++j) {
    const std::string item = "['collects_list'][" + std::to_string(j) + "]";
    // The number may not fit a double; the text form keeps it whole.
    std::string id = answer.GetText(item + "['collects_id_str']");
    // Falls back to the numeric member as text; a folder without either id is skipped, so every
    // row has an address to open.
    if (id.empty()) id = MemberText(answer, item + "['collects_id']");
    if (id.empty()) continue;
    const std::string name = answer.GetText(item + "['collects_name']");
    WorksRow row;
    row.title = ListRowTitle(kFolderRowMarker, name, MemberText(answer, item + "['total_number']"));
    row.coverUrl = answer.GetText(item + "['collects_cover']['url_list'][0]");
    row.videoUrl = FolderPageAddress(origin, id);
    row.orientation = "1";
    page.rows.push_back(std::move(row));
    // Each row pushed here gets exactly one id and name pair, in the same order.
    page.namedLists.emplace_back(id, name);
  }
}

void ReadCollections(const JsonDocument& answer, ListPage& page) {
  const int count = answer.GetCount("mix_infos");
  for (int j = 0; j < count; ++j) {
    const std::string item = "['mix_infos'][" + std::to_string(j) + "]";
    const std::string id = answer.GetText(item + "['mix_id']");
    if (id.empty()) continue;
    const std::string name = answer.GetText(item + "['mix_name']");
    WorksRow row;
    row.title = ListRowTitle(kCollectionRowMarker, name,
                             MemberText(answer, item + ".statis['updated_to_episode']"));
    row.coverUrl = answer.GetText(item + "['cover_url']['url_list'][0]");
    row.videoUrl = CollectionShareLink(id);
    row.orientation = "1";
    page.rows.push_back(std::move(row));
    page.namedLists.emplace_back(id, name);
  }
}

}  // namespace

ListPage ReadListPage(ListKind kind, const std::string& body, const std::string& address,
                      bool othersList) {
  ListPage page;
  // A body of nothing but whitespace counts as not logged in.
  if (body.find_first_not_of(" \t\r\n") == std::string::npos) {
    page.refusal = ListRefusal::kNotLoggedIn;
    return page;
  }
  JsonDocument answer;
  // The body is converted to GBK before parsing. An answer that does not parse gives a page with
  // no rows, no refusal and hasMore false.
  if (!answer.Parse(Utf8ToGbk(body))) return page;
  const std::string status = MemberText(answer, "['status_code']");
  const std::string items = ItemsKey(kind);
  // Status 8, or status 0 with nothing under the kind's items member, counts as not logged in.
  if (status == "8" || (status == "0" && MemberText(answer, "['" + items + "']").empty())) {
    page.refusal = ListRefusal::kNotLoggedIn;
    return page;
  }
  // Any other non-zero status is a refusal only on another user's list; on the user's own list it
  // gives a plain empty page. A missing status is read as success.
  if (!status.empty() && status != "0") {
    if (othersList) page.refusal = ListRefusal::kNotPublic;
    return page;
  }
  page.hasMore = Truthy(answer.GetText("['has_more']"));
  // The works lists page with "max_cursor"; answers without it fall back to "cursor".
  page.cursor = MemberText(answer, "['max_cursor']");
  if (page.cursor.empty()) page.cursor = MemberText(answer, "['cursor']");
  if (kind == ListKind::kFolders) {
    ReadFolders(answer, OriginOf(address), page);
  } else if (kind == ListKind::kCollections) {
    ReadCollections(answer, page);
  } else {
    page.rows = ReadWorksPage(answer);
    // Empty unless the first work names the collection it belongs to.
    page.listName = answer.GetText("['aweme_list'][0]['mix_info']['mix_name']");
  }
  // A user without collections has an empty list of them; empty likes are kept private.
  if (page.rows.empty() && othersList && kind == ListKind::kLikes)
    page.refusal = ListRefusal::kNotPublic;
  return page;
}

std::string RefusalText(ListRefusal refusal, ListKind kind) {
  switch (refusal) {
    case ListRefusal::kNone:
      return {};
    case ListRefusal::kNotLoggedIn:
      return kNotLoggedInText;
    case ListRefusal::kNotPublic:
      // Every kind other than collections gets the likes text.
      return kind == ListKind::kCollections ? "该用户的合集列表未公开,无法获取"
                                            : "该用户的喜欢列表未公开,无法获取";
  }
  return {};
}

std::string FolderPageAddress(const std::string& origin, const std::string& folderId) {
  return origin + "/user/self?showTab=favorite_collection&showSubTab=favorite_folder&collects_id=" +
         folderId;
}

std::string CollectionShareLink(const std::string& collectionId) {
  return "https://www.iesdouyin.com/share/mix/detail/" + collectionId + "/?schema_type=24";
}

bool IsListRowTitle(const std::string& title) {
  return title.starts_with(kFolderRowMarker) || title.starts_with(kCollectionRowMarker);
}

std::string ListRowDownloadText(const std::string& title) {
  // Only the folder marker is checked; any other title, a collection row included, gets the
  // collection text.
  if (title.starts_with(kFolderRowMarker))
    return "这是一个收藏夹，不是作品，不能直接下载：双击它在浏览器中打开，再点一键解析";
  return "这是一个合集，不是作品，不能直接下载：双击它转到合集窗口解析下载";
}

}  // namespace shiliu
