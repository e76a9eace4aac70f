/*
 * Walks a list of links in order and tallies what became of each for one closing message. takeNext
 * moves a cursor forward. After each take the caller records one outcome through addSuccess,
 * settleWithoutParse or addUnpublished, and the private adders find the link just taken at m_taken
 * - 1. stop makes hasNext false, and text counts the links never taken as dropped.
 */
#include "video/link_queue_report.h"

#include "video/parse_failure_text.h"

namespace shiliu {

namespace {

constexpr char kNoSiteReason[] = "不是 抖音 或 哔哩 的链接";

// A reason of several lines on one: its non-empty lines, trimmed, joined by a space.
std::string OneLine(const std::string& text) {
  std::string line;
  size_t start = 0;
  // Uses <= so the piece after the last line break is read too. A trailing break gives an empty
  // piece, which is skipped. Example: " a\n\n b \n" gives "a b".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    const size_t first = part.find_first_not_of(" \t\r");
    if (first != std::string::npos) {
      part = part.substr(first, part.find_last_not_of(" \t\r") - first + 1);
      line += (line.empty() ? "" : " ") + part;
    }
    start = end + 1;
  }
  return line;
}

std::string Count(const char* what, size_t n) {
  return std::string(what) + " " + std::to_string(n) + " 个";
}

}  // namespace

LinkQueueReport::LinkQueueReport(std::vector<std::string> links) : m_links(std::move(links)) {}

bool LinkQueueReport::hasNext() const { return !m_stopped && m_taken < m_links.size(); }

// Precondition: hasNext() is true. The counter then points one past this link, which is how the
// adders find it.
const std::string& LinkQueueReport::takeNext() { return m_links[m_taken++]; }

std::string LinkQueueReport::progressText() const {
  return "第 " + std::to_string(m_taken) + " / " + std::to_string(m_links.size()) + " 个";
}

bool LinkQueueReport::settleWithoutParse(LinkRoute route) {
  if (route == LinkRoute::kNone) {
    addFailure(kNoSiteReason);
  } else if (route == LinkRoute::kBilibiliList) {
    addNotOpened("列表");
  } else {
    return false;
  }
  return true;
}

void LinkQueueReport::addSuccess() { ++m_successes; }

void LinkQueueReport::addUnpublished(const VideoParseOutcome& outcome) {
  using Status = VideoParseOutcome::Status;
  if (outcome.status == Status::kCollectionLink ||
      (outcome.status == Status::kNoVideoData && outcome.collection)) {
    addNotOpened("合集");
  } else if (outcome.status == Status::kUserLink) {
    addNotOpened("主页");
  } else {
    addFailure(ParseFailureText(outcome));
  }
}

void LinkQueueReport::stop() { m_stopped = true; }

void LinkQueueReport::addFailure(const std::string& reason) {
  // m_taken - 1 is the link takeNext last returned, so this needs at least one prior take.
  m_failures.emplace_back(m_links[m_taken - 1], OneLine(reason));
}

void LinkQueueReport::addNotOpened(const char* kind) {
  m_notOpened.emplace_back(kind, m_links[m_taken - 1]);
}

std::string LinkQueueReport::text() const {
  // Counts the links never taken, so the heading says stopped only when links were actually
  // dropped. A stop after the last take still reads 队列完成. Example: 5 links with 2 taken gives "未解析
  // 3 个".
  const size_t dropped = m_links.size() - m_taken;
  std::string text = dropped > 0 ? "队列已停止：" : "队列完成：";
  text += Count("成功", m_successes) + "，" + Count("失败", m_failures.size());
  if (!m_notOpened.empty()) text += "，" + Count("未打开", m_notOpened.size());
  if (dropped > 0) text += "，" + Count("未解析", dropped);
  for (const auto& [link, reason] : m_failures) text += "\r\n失败：" + link + " " + reason;
  for (const auto& [kind, link] : m_notOpened) text += "\r\n未打开：" + kind + " " + link;
  return text;
}

}  // namespace shiliu
