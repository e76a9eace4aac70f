#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shiliu {

// Tags the blogger window asks for response bodies with: the profile, one page of a
// blogger's works, and one page of each of the user's own lists.
inline constexpr int kProfileTag = 1;
inline constexpr int kWorksPageTag = 2;
inline constexpr int kLikesPageTag = 3;
inline constexpr int kSavedPageTag = 4;
inline constexpr int kFolderPageTag = 5;
inline constexpr int kFoldersPageTag = 6;
inline constexpr int kCollectionsPageTag = 7;
inline constexpr int kCollectionPageTag = 8;

// Path markers of the two kinds of data response the blogger page makes, and of the
// profile of the logged-in user's own page.
inline constexpr char kProfilePathMarker[] = "/web/user/profile/other";
inline constexpr char kOwnProfilePathMarker[] = "/web/user/profile/self";
inline constexpr char kWorksPagePathMarker[] = "/web/aweme/post";

// The lists a page of the site shows, one at a time: a blogger's works, the user's likes
// (喜欢), saved works (收藏), the works of one saved folder (收藏夹), the works of one
// collection (合集), and the two lists of lists: the saved folders and a user's
// collections.
enum class ListKind { kWorks, kLikes, kSaved, kFolder, kCollection, kFolders, kCollections };

// The tags whose bodies are wanted for one response of the page. The profile and works
// markers count only in responses of type exactly "XHR" (a fetch() response, or the type
// spelled in another case, never does); each marker the URL holds (case-sensitive) adds
// its tag, profile first, so a URL holding both gets both. The paths of the user's lists
// (the whole path, with or without its final "/") count in "XHR" and "Fetch" responses alike.
std::vector<int> CaptureTags(const std::string& url, const std::string& type);

// The list a page tag carries; none for the profile and unknown tags.
std::optional<ListKind> ListKindOfTag(int tag);

}  // namespace shiliu
