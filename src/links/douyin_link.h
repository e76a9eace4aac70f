#pragma once

#include <string>

namespace shiliu {

// What a Douyin link leads to.
enum class LinkKind {
  kWork,         // one work (a video or an image post); id is its aweme id
  kCollection,   // a collection; id is the collection's id
  kUser,         // a blogger's home page; id is the user's sec_uid
  kUnsupported,  // understood, but nothing this program parses; see what
  kUnknown,      // not understood
};

// A link as the link reader understood it.
struct DouyinLink {
  LinkKind kind = LinkKind::kUnknown;
  // The work or collection id (15 to 20 digits) or the user's sec_uid.
  std::string id;
  // For kUnsupported: what the link was recognised as, in the user's words ("抖音直播间").
  std::string what;
  // Found by one of the identifier cuts on the share link's answer, the older forms the
  // windows have always read; false when the table of link forms found it.
  bool byMarkerCut = false;
  // kUnsupported because the address is another site's (what names its host).
  bool otherSite = false;

  bool operator==(const DouyinLink&) const = default;
};

// A link of kind work, collection or user with its id.
inline DouyinLink LinkTo(LinkKind kind, std::string id, bool byMarkerCut = false) {
  DouyinLink link;
  link.kind = kind;
  link.id = std::move(id);
  link.byMarkerCut = byMarkerCut;
  return link;
}

// A link understood as something no window parses.
inline DouyinLink UnsupportedLink(std::string what, bool otherSite = false) {
  DouyinLink link;
  link.kind = LinkKind::kUnsupported;
  link.what = std::move(what);
  link.otherSite = otherSite;
  return link;
}

}  // namespace shiliu
