#pragma once

#include <string>

#include "blogger/capture_rules.h"

namespace shiliu {

// The name of a list as the status line gives it: "作品", "喜欢", "收藏", "收藏夹",
// "合集", and for one folder or collection "收藏夹：<name>" or "合集：<name>".
std::string ListName(ListKind kind, const std::string& name);

// The title of the folder a list's downloads go into (DownloadFolderFor cleans it):
// "<nickname>_喜欢", "<nickname>_收藏", the folder's or the collection's name, and for a
// blogger's works the nickname, as always. "我" stands for a nickname not known.
std::string ListFolderTitle(ListKind kind, const std::string& nickname, const std::string& name);

// The id that tells lists of one kind apart, from the address of one of its answers:
// "collects_id" of a folder's works, "mix_id" of a collection's works; empty for the
// other kinds, which the page shows one of at a time.
std::string ListIdIn(ListKind kind, const std::string& address);

// Whether the page at `pageAddress` shows another user's lists: a user page
// ("/user/<id>") other than the user's own ("/user/self").
bool IsOthersPage(const std::string& pageAddress);

}  // namespace shiliu
