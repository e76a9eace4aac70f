#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "video/link_route.h"
#include "video/video_parse_outcome.h"

namespace shiliu {

// The links of one pasted text, parsed one after another, and what became of each, for
// the one message at the end: how many gave a result, each failure with its link and
// reason, and each list that was named instead of opened in its window.
class LinkQueueReport {
 public:
  explicit LinkQueueReport(std::vector<std::string> links);

  // Whether a link is left to parse: not after the last one, nor once stopped.
  bool hasNext() const;
  // Takes the next link; what became of it is added before the next is taken.
  const std::string& takeNext();
  // "第 k / n 个": the place of the link taken last among all of them.
  std::string progressText() const;

  // A link that its site alone settles, without a parse: a Bilibili list is named as not
  // opened, a link of neither site is a failure. False for a link of a parsing route.
  bool settleWithoutParse(LinkRoute route);
  void addSuccess();
  // A parse without a result: a Douyin collection or blogger's page is named as not
  // opened; anything else is a failure, for the reason the single link would be refused.
  void addUnpublished(const VideoParseOutcome& outcome);

  // The user stopped the queue: the links not taken yet are dropped.
  void stop();
  bool stopped() const { return m_stopped; }

  // The final message: "队列完成：成功 3 个，失败 1 个" (", 未打开 n 个" when lists were
  // named; "队列已停止：…，未解析 n 个" when links were dropped), then one line per failure,
  // "失败：<link> <reason on one line>", and per list, "未打开：合集 <link>".
  std::string text() const;

 private:
  void addFailure(const std::string& reason);
  void addNotOpened(const char* kind);

  std::vector<std::string> m_links;
  size_t m_taken = 0;
  bool m_stopped = false;
  size_t m_successes = 0;
  std::vector<std::pair<std::string, std::string>> m_failures;   // link, reason
  std::vector<std::pair<std::string, std::string>> m_notOpened;  // kind, link
};

}  // namespace shiliu
