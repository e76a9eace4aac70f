#pragma once

#include <atomic>

namespace shiliu {

class BloggerSession;

// The works list "超级列表框_作品" and the shown work: details of the current row with its
// cover in the tall box, playing a row in the player of its orientation, hiding the
// player once it has stopped (timer "时钟1"), "关闭封面", the copy buttons, and checking
// every row or inverting the check marks. A double click on a collection row hands it to
// the collection window; on a folder row it visits the folder's page. UI thread.
class BloggerWorksList {
 public:
  explicit BloggerWorksList(BloggerSession& session);

 private:
  void showDetails(int row);
  void play();
  void openListRow(int row);
  void hideFinishedPlayer();
  void closeVideoAndCovers();
  void copyLabel(const char* label);
  void checkRows(bool invert);

  BloggerSession& m_session;
  // Numbers the cover fetches, so that only the fetch of the row shown last sets the
  // picture when several are under way.
  std::atomic<unsigned> m_coverFetch{0};
};

}  // namespace shiliu
