#pragma once

#include <string>
#include <vector>

#include "browser/browser_event_sink.h"

namespace shiliu {

class BloggerSession;

// Opening a blogger's page and capturing its answers: the paste and visit buttons, the
// browser's response notifications, and the pages setting "编辑框_页" (read from the
// settings file "翻页" at creation and written back on every change). UI thread.
class BloggerCapture : public BrowserEventSink {
 public:
  explicit BloggerCapture(BloggerSession& session);
  ~BloggerCapture() override;
  BloggerCapture(const BloggerCapture&) = delete;
  BloggerCapture& operator=(const BloggerCapture&) = delete;

  // The page's responses: bodies are asked for by CaptureTags and stored in the visit.
  std::vector<int> OnResponsePaused(const std::string& url, const std::string& type) override;
  void OnResponseBody(int tag, const std::string& body) override;

 private:
  void paste();
  void visit();

  BloggerSession& m_session;
};

}  // namespace shiliu
