#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "blogger/blogger_visit.h"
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

  // The page's responses: bodies are asked for by CaptureTags and stored in the visit;
  // a page of one of the user's lists is read with the address it came from.
  std::vector<int> OnResponsePaused(const std::string& url, const std::string& type) override;
  void OnResponseBody(int tag, const std::string& body) override;

 private:
  void paste();
  void visit();
  void storeListBody(ListKind kind, const std::string& body, const std::string& address);
  // The status line for what the visit did with a body of list `list`.
  void report(const CaptureResult& result, const CapturedList& list, const std::string& refusal);
  // The address of the oldest response of `tag` whose body has not come yet.
  std::string takeAddress(int tag);

  BloggerSession& m_session;
  // Addresses of the list responses asked for, oldest first, a bounded number.
  std::deque<std::pair<int, std::string>> m_listAddresses;
};

}  // namespace shiliu
