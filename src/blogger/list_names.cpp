#include "blogger/list_names.h"

#include <optional>

#include "links/web_address.h"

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
  return {};
}

std::string ListFolderTitle(ListKind kind, const std::string& nickname, const std::string& name) {
  const std::string owner = nickname.empty() ? "我" : nickname;
  switch (kind) {
    case ListKind::kLikes:
      return owner + "_喜欢";
    case ListKind::kSaved:
      return owner + "_收藏";
    case ListKind::kFolder:
    case ListKind::kCollection:
      return name;
    default:
      return nickname;
  }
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
  std::string who = parts->path.substr(6);
  if (who.ends_with('/')) who.pop_back();
  return !who.empty() && who != "self";
}

}  // namespace shiliu
