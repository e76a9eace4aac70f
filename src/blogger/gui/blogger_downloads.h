#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "blogger/works_download.h"

namespace shiliu {

class BloggerSession;
namespace ui {
class DownloadBatch;
}

// Saving works into the shown list's folder (a blogger's works into the blogger's) on
// the program's download engine: the three
// "下" buttons save one medium of the shown work (DownloadShownItem), "下载所选" the checked
// kinds of every checked row (DownloadCheckedWorks) as one batch. Every file reports a
// success or failure line in the status line. While the batch runs, each row's status
// cell shows the kind and percent of its running file and gets its own text back when
// the row is done, the status line counts the works done ("已完成 k / n"), and "下载所选"
// reads "停止下载": pressing it stops the batch. A row that reads "已下载" is counted done
// without a request; a folder or collection row is not saved but explained in one
// message. Used on the UI thread.
class BloggerDownloads {
 public:
  explicit BloggerDownloads(BloggerSession& session);
  ~BloggerDownloads();

 private:
  // RequestedMedia: the medium the pressed "下" button asks for.
  void DownloadShownItem(WorksMediaChoice requested);
  void DownloadCheckedWorks();
  void rowDone(int row);
  void endCheckedWorks();

  BloggerSession& m_session;
  std::list<std::shared_ptr<ui::DownloadBatch>> m_shownItems;
  std::shared_ptr<ui::DownloadBatch> m_checked;
  // Of the running batch: each row's title and status text as they were when it started.
  std::map<int, std::pair<std::string, std::string>> m_rowTexts;
  int m_rowsDone = 0;
  int m_rows = 0;
  std::string m_caption;  // of "下载所选", while it reads "停止下载"
};

}  // namespace shiliu
