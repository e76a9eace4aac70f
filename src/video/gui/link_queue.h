#pragma once

#include <optional>

#include "video/link_queue_report.h"

namespace shiliu {

class VideoWindow;

// Several links pasted at once, parsed one after another on the route of each link's
// site. A link is taken once the one before has ended: published (its history row added
// and its downloads started) or given no result. While the queue runs, the wide detail
// label reads "第 k / n 个" as each link begins and the parse button reads "停止队列";
// pressing it lets the current link finish and drops the rest. Nothing opens another
// window and no message box interrupts it: collections, bloggers' pages and Bilibili lists
// are named, failures counted with their reasons, all in one message at the end. UI
// thread.
class LinkQueue {
 public:
  explicit LinkQueue(VideoWindow& window);

  // The parse button's click: stops a running queue, or starts one when the clipboard
  // holds more than one link. False when it did neither, leaving the click to the
  // single-link path.
  bool takeClick();

  // After PublishResult: a running queue counts the link a success and goes on.
  void onPublished();

 private:
  // Takes the next link that needs a parse and starts it, or ends the queue.
  void startNext();
  void startParse(LinkRoute route, const std::string& link);
  void stop();
  void finish();

  VideoWindow& m_window;
  std::optional<LinkQueueReport> m_queue;
};

}  // namespace shiliu
