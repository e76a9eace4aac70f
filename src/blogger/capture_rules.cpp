#include "blogger/capture_rules.h"

#include <string_view>

namespace shiliu {

namespace {

struct ListPath {
  std::string_view path;
  int tag;
};

// Web interfaces of the user's lists. A path must end with one of them (a final "/" or
// none), so that the list of collections the user saved ("/mix/listcollection/") is not
// taken for a user's collections ("/mix/list/").
constexpr ListPath kListPaths[] = {
    {"/aweme/v1/web/aweme/favorite", kLikesPageTag},
    {"/aweme/v1/web/aweme/listcollection", kSavedPageTag},
    {"/aweme/v1/web/collects/video/list", kFolderPageTag},
    {"/aweme/v1/web/collects/list", kFoldersPageTag},
    {"/aweme/v1/web/mix/list", kCollectionsPageTag},
    {"/aweme/v1/web/mix/aweme", kCollectionPageTag},
};

// The address without its query, its fragment and a final "/".
std::string_view PathPart(std::string_view url) {
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  if (path.ends_with('/')) path.remove_suffix(1);
  return path;
}

}  // namespace

std::vector<int> CaptureTags(const std::string& url, const std::string& type) {
  std::vector<int> tags;
  if (type == "XHR") {
    if (url.find(kProfilePathMarker) != std::string::npos ||
        url.find(kOwnProfilePathMarker) != std::string::npos)
      tags.push_back(kProfileTag);
    if (url.find(kWorksPagePathMarker) != std::string::npos) tags.push_back(kWorksPageTag);
  }
  if (type != "XHR" && type != "Fetch") return tags;
  const std::string_view path = PathPart(url);
  for (const ListPath& list : kListPaths)
    if (path.ends_with(list.path)) tags.push_back(list.tag);
  return tags;
}

std::optional<ListKind> ListKindOfTag(int tag) {
  switch (tag) {
    case kWorksPageTag:
      return ListKind::kWorks;
    case kLikesPageTag:
      return ListKind::kLikes;
    case kSavedPageTag:
      return ListKind::kSaved;
    case kFolderPageTag:
      return ListKind::kFolder;
    case kFoldersPageTag:
      return ListKind::kFolders;
    case kCollectionsPageTag:
      return ListKind::kCollections;
    case kCollectionPageTag:
      return ListKind::kCollection;
    default:
      return std::nullopt;
  }
}

}  // namespace shiliu
