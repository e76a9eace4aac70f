#pragma once

#include <string>

namespace shiliu {

class CollectionDownloads;
class CollectionWindow;
class CoverLoader;

// The episode list's events and the buttons that act on it: a click shows the episode's
// details and cover (in the box that fits its shape) and puts the collection's link on
// the clipboard, and for a part whose video a batch saved, which stream it was
// (CollectionDownloads::savedStream); a double click plays the episode once in the
// fitting player (a part of a Bilibili video plays its saved file, or says that it is
// not saved yet); a right click explains how to download; "全选" and "反选" set the check
// marks. Every handler does nothing while no row with a number is current. UI thread only.
class CollectionList {
 public:
  CollectionList(CollectionWindow& window, CoverLoader& covers,
                 const CollectionDownloads& downloads);

  void onClick();
  void onDoubleClick();
  void onRightClick();
  void selectAll();
  void invertSelection();

 private:
  // The current row, or -1 when none is current or its number cell is empty.
  int currentEpisodeRow() const;
  // The saved video of the part in `row` as a file address; empty when it is not saved.
  std::string savedPartVideo(int row) const;

  CollectionWindow& m_window;
  CoverLoader& m_covers;
  const CollectionDownloads& m_downloads;
};

}  // namespace shiliu
