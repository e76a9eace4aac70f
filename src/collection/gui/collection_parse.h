#pragma once

#include <string>

#include "collection/collection_info.h"

namespace shiliu {

class CollectionWindow;
class CoverLoader;

// The parse button "合集解析": takes the first web address from the clipboard, refuses
// links of other platforms, and runs the collection extraction on a worker, which fills
// the summary labels and the collection cover and adds one row per episode on top of the
// list as it goes. A link that is no collection gets the not-a-collection message (naming
// what the link was taken for when it was understood); a collection that claims more
// episodes than its pages bring says how many were found. A Bilibili video of several
// parts (分P) is listed the same way, one row per part; a video of one part gets the
// not-a-collection message, and a failure on Bilibili its one message. A Bilibili list
// (an uploader's space, a favourites folder, a season or series, a bangumi) is listed
// page by page the same way (ListBiliList); a listing stopped midway keeps its rows and
// says why. The button stays disabled while a run is on.
class CollectionParse {
 public:
  // held receives the total and the cover address of each run's collection; it is
  // written on the UI thread only.
  CollectionParse(CollectionWindow& window, CoverLoader& covers, CollectionInfo& held);

  // The click on the parse button (UI thread); also what the video window's hand-over
  // of a collection link presses.
  void onParseClicked();

 private:
  void extract(const std::string& link);    // worker
  void listParts(const std::string& link);  // worker
  void listList(const std::string& link);   // worker
  // coverHeaders: the header lines the collection cover is read with.
  void showSummary(const CollectionInfo& info, const std::string& coverHeaders = {});
  void restoreIdle();

  CollectionWindow& m_window;
  CoverLoader& m_covers;
  CollectionInfo& m_held;
};

}  // namespace shiliu
