#pragma once

#include "blogger/gui/blogger_analysis.h"
#include "blogger/gui/blogger_capture.h"
#include "blogger/gui/blogger_downloads.h"
#include "blogger/gui/blogger_session.h"
#include "blogger/gui/blogger_works_list.h"

namespace shiliu {

class BloggerWindow;

// The blogger window's behaviour, attached to its frame: visiting a blogger's page and
// capturing its answers, the profile and scrolling, the analysis, the works list and the
// downloads. Created with the window; its workers end before it goes.
class BloggerBehaviour {
 public:
  explicit BloggerBehaviour(BloggerWindow& window);
  ~BloggerBehaviour();
  BloggerBehaviour(const BloggerBehaviour&) = delete;
  BloggerBehaviour& operator=(const BloggerBehaviour&) = delete;

  BloggerSession& session() { return m_session; }
  BloggerCapture& capture() { return m_capture; }
  BloggerAnalysis& analysis() { return m_analysis; }

 private:
  BloggerSession m_session;
  BloggerCapture m_capture;
  BloggerAnalysis m_analysis;
  BloggerWorksList m_worksList;
  BloggerDownloads m_downloads;
};

}  // namespace shiliu
