#pragma once

#include "collection/collection_info.h"

namespace shiliu {

class CollectionWindow;
class CoverLoader;

// "导出所选" and "导入合集": the collection's summary and its marked episodes go into the
// data file "数据.ini" in the collection's folder, and such a file fills the window again
// as a parse would, without visiting the site. UI thread only.
class CollectionTransfer {
 public:
  // held is the window's total and cover address: export writes them, import sets them.
  CollectionTransfer(CollectionWindow& window, CoverLoader& covers, CollectionInfo& held);

  void exportMarked();
  void importFile();

 private:
  CollectionWindow& m_window;
  CoverLoader& m_covers;
  CollectionInfo& m_held;
};

}  // namespace shiliu
