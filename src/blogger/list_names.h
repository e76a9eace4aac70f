#pragma once

#include <string>

#include "blogger/capture_rules.h"

namespace shiliu {

// The name of a list as the status line gives it: "作品", "喜欢", "收藏", "收藏夹",
// "合集", and for one folder or collection "收藏夹：<name>" or "合集：<name>".
std::string ListName(ListKind kind, const std::string& name);

// The folder, below DownloadRoot and ending in "/", a list's downloads go into:
// "<nickname>_喜欢" and "<nickname>_收藏" (the nickname cleaned as titles are, "我" when
// it cleans to nothing), the folder's or the collection's name (DownloadFolderFor), and
// for a blogger's works and the lists of lists the blogger's folder, as always.
std::string ListFolder(ListKind kind, const std::string& nickname, const std::string& name);

// The id that tells lists of one kind apart, from the address of one of its answers:
// "collects_id" of a folder's works, "mix_id" of a collection's works; empty for the
// other kinds, which the page shows one of at a time.
std::string ListIdIn(ListKind kind, const std::string& address);

// Whether the page at `pageAddress` shows another user's lists: a user page
// ("/user/<id>") other than the user's own ("/user/self").
bool IsOthersPage(const std::string& pageAddress);

}  // namespace shiliu
