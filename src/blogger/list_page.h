#pragma once

#include <string>
#include <utility>
#include <vector>

#include "blogger/capture_rules.h"
#include "blogger/works_row.h"

namespace shiliu {

// Why an answer of a list holds no rows although the list may have some.
enum class ListRefusal {
  kNone,
  kNotLoggedIn,  // an empty body, status_code 8, or status_code 0 without the list
  kNotPublic,    // another user's list the site keeps to that user
};

// One captured page of a list, read.
struct ListPage {
  ListRefusal refusal = ListRefusal::kNone;
  std::vector<WorksRow> rows;
  bool hasMore = false;   // "has_more" as 0/1 or false/true
  std::string cursor;     // "max_cursor", or "cursor" where there is none
  std::string listName;   // a collection page: the collection's name its first work gives
  // A list of lists: the id and name of each folder or collection, for the lists they
  // open later.
  std::vector<std::pair<std::string, std::string>> namedLists{};
};

// Marks of the rows of a list of lists, in front of their titles.
inline constexpr char kFolderRowMarker[] = "【收藏夹】";
inline constexpr char kCollectionRowMarker[] = "【合集】";

// Reads one answer (UTF-8) of a list of kind `kind`, loaded by the page from `address`.
// A list of works gives the rows ReadWorksPage gives. A list of saved folders
// ("collects_list") or of collections ("mix_infos") gives one row per folder or
// collection: its marker, name and count as title ("【收藏夹】旅行（12个作品）"), its cover,
// and as video address the address that opens it: for a folder its page on the origin of
// `address`, for a collection its share link. `othersList` says the list is another
// user's: a status_code other than 0 and 8, and for likes also an answer without items,
// then means the list is not public; otherwise an empty list is just empty.
ListPage ReadListPage(ListKind kind, const std::string& body, const std::string& address,
                      bool othersList);

// The line that explains a refusal; empty for kNone.
std::string RefusalText(ListRefusal refusal, ListKind kind);

// The page of saved folder `folderId` on `origin`, and the share link of collection
// `collectionId`, as the rows of lists of lists hold them.
std::string FolderPageAddress(const std::string& origin, const std::string& folderId);
std::string CollectionShareLink(const std::string& collectionId);

// Whether a title is that of a row of a list of lists.
bool IsListRowTitle(const std::string& title);

// What a download of such a row says: that it is a folder or a collection, not a work,
// and how to open it.
std::string ListRowDownloadText(const std::string& title);

}  // namespace shiliu
