#pragma once

#include <string>

namespace shiliu {

// The summary of one collection, as a parse finds it or a data file restores it.
struct CollectionInfo {
  std::string link;          // the share link it was parsed from
  std::string collectionId;  // the site's identifier; not kept in a data file
  std::string title;         // cleaned, fit for a folder name
  std::string author;        // the author's nickname as the page gives it
  int totalEpisodes = 0;     // 0 when the page or the file gives no number
  std::string coverUrl;

  bool operator==(const CollectionInfo&) const = default;
};

}  // namespace shiliu
