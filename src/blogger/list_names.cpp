/*
 * Derives, from a list's kind, the name the status line gives it, the download folder its files go
 * to, and the id read from the query of a list answer's address. It also tells whether a page
 * address is another user's page.
 */
#include "blogger/list_names.h"

#include <optional>

#include "app/download_names.h"
#include "app/paths.h"
#include "links/web_address.h"
#include "text/utf8_scan.h"

namespace shiliu {

std::string ListName(ListKind kind, const std::string& name) {
  switch (kind) {
    case ListKind::kWorks:
      return "作品";
    case ListKind::kLikes:
      return "喜欢";
    case ListKind::kSaved:
      return "收藏";
    case ListKind::kFolder:
      return "收藏夹：" + name;
    case ListKind::kCollection:
      return "合集：" + name;
    case ListKind::kFolders:
      return "收藏夹";
    case ListKind::kCollections:
      return "合集";
  }
  // Reached only for a value outside the enum's cases; it gives an empty name.
  return {};
}

std::string ListFolder(ListKind kind, const std::string& nickname, const std::string& name) {
  // Only likes and saved works get a suffixed folder; ending stays null for every other kind.
  const char* ending = kind == ListKind::kLikes ? "_喜欢" : kind == ListKind::kSaved ? "_收藏" : nullptr;
  if (kind == ListKind::kFolder || kind == ListKind::kCollection) return DownloadFolderFor(name);
  if (ending == nullptr) return DownloadFolderFor(nickname);
  std::string owner = TitleName(nickname);
  if (owner.empty()) owner = "我";
  // The nickname is cut by the ending's byte size so that name plus ending stays within
  // kMaxNameBytes; e.g. "_喜欢" takes 7 bytes in UTF-8 (1 + 3 + 3).
  const std::string_view fitting = Utf8Prefix(owner, kMaxNameBytes - std::string_view(ending).size());
  return DownloadRoot() + std::string(fitting) + ending + "/";
}

std::string ListIdIn(ListKind kind, const std::string& address) {
  const char* key = kind == ListKind::kFolder       ? "collects_id"
                    : kind == ListKind::kCollection ? "mix_id"
                                                    : nullptr;
  if (key == nullptr) return {};
  const std::optional<WebAddress> parts = SplitWebAddress(address);
  return parts ? QueryValue(parts->query, key) : std::string();
}

bool IsOthersPage(const std::string& pageAddress) {
  const std::optional<WebAddress> parts = SplitWebAddress(pageAddress);
  if (!parts || !parts->path.starts_with("/user/")) return false;
  // Drops the six characters of "/user/"; e.g. "/user/abc/" gives "abc", while "/user/" and
  // "/user/self" give false.
  std::string who = parts->path.substr(6);
  if (who.ends_with('/')) who.pop_back();
  return !who.empty() && who != "self";
}

}  // namespace shiliu
