#pragma once

#include "collection/collection_info.h"
#include "collection/gui/collection_downloads.h"
#include "collection/gui/collection_list.h"
#include "collection/gui/collection_parse.h"
#include "collection/gui/collection_transfer.h"
#include "collection/gui/cover_loader.h"

namespace shiliu {

class CollectionWindow;

// The collection window's behaviour, attached to its frame: the parse button, the episode
// list and its selection, the copy and download buttons, export and import.
class CollectionBehaviour {
 public:
  explicit CollectionBehaviour(CollectionWindow& window);

 private:
  // The collection's total and cover address, as the last parse or import left them
  // (only those two fields are used). UI thread only.
  CollectionInfo m_held;
  CoverLoader m_covers;
  CollectionParse m_parse;
  CollectionList m_list;  // reads m_downloads only once the window is in use
  CollectionDownloads m_downloads;
  CollectionTransfer m_transfer;
};

}  // namespace shiliu
