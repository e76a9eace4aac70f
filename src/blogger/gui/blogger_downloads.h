#pragma once

#include "blogger/works_download.h"

namespace shiliu {

class BloggerSession;

// Saving works into the blogger's folder: the three "下" buttons save one medium of the
// shown work (DownloadShownItem), "下载所选" the checked kinds of every checked row
// (DownloadCheckedWorks). Each press starts its own worker; every file reports a success
// or failure line in the status line.
class BloggerDownloads {
 public:
  explicit BloggerDownloads(BloggerSession& session);

 private:
  // RequestedMedia: the medium the pressed "下" button asks for.
  void DownloadShownItem(WorksMediaChoice requested);
  void DownloadCheckedWorks();

  BloggerSession& m_session;
};

}  // namespace shiliu
