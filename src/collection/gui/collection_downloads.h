#pragma once

#include <string>

#include "collection/episode_download.h"

namespace shiliu {

class CollectionWindow;

// The four download buttons: the marked episodes' videos, covers, music or all three go
// into the collection's folder below DownloadRoot (named by the cleaned collection title),
// each row's status tells how its last item went, and a summary counts the items that
// arrived complete and those that did not, offering to open the folder.
class CollectionDownloads {
 public:
  explicit CollectionDownloads(CollectionWindow& window);

  // A download button (UI thread): disables the four buttons and starts the batch on a
  // worker; they are enabled again when it ends.
  void start(EpisodeDownloadType type);

 private:
  void run(EpisodeDownloadType type);  // worker
  void setButtonsEnabled(bool enabled);

  CollectionWindow& m_window;
};

}  // namespace shiliu
