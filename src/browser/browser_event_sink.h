#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Receiver of the page's data responses, called by BrowserHost on the UI thread.
// The page gets every response unchanged whatever the receiver answers.
class BrowserEventSink {
 public:
  virtual ~BrowserEventSink() = default;

  // One XMLHttpRequest (type "XHR") or fetch() (type "Fetch") response of the page, with
  // its absolute URL. Returns the tags to receive the body with, one OnResponseBody call
  // per tag; an empty list asks for nothing.
  virtual std::vector<int> OnResponsePaused(const std::string& url, const std::string& type) = 0;

  // The body, as UTF-8 text, of a response asked for with `tag`. Comes after the
  // OnResponsePaused call that asked for it. A response without a text body (a binary
  // document, a body the page could not read) produces no call.
  virtual void OnResponseBody(int tag, const std::string& body) = 0;
};

}  // namespace shiliu
