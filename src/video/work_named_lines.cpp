/*
 * Puts the work's short title in 《》 in front of each nonempty line of a download's status text,
 * walking the text one "\r\n"-ended line at a time.
 */
#include "video/work_named_lines.h"

#include "text/utf8_scan.h"

namespace shiliu {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The first kWorkNameLength characters of the title, in 《》.
std::string WorkName(std::string_view title) {
  if (title.empty()) return "《无题》";
  std::size_t end = 0;
  // Counts characters, not bytes: each step advances by the length DecodeUtf8 reports at `end`. A
  // long Chinese title therefore stops after 12 characters rather than after 12 bytes.
  for (std::size_t count = 0; end < title.size() && count < kWorkNameLength; ++count)
    end += DecodeUtf8(title, end).length;
  return "《" + std::string(title.substr(0, end)) + "》";
}

}  // namespace

std::string WorkNamedLines(std::string_view lines, std::string_view title) {
  const std::string name = WorkName(title);
  std::string named;
  while (!lines.empty()) {
    const std::size_t end = lines.find(kLineEnd);
    const std::string_view line = lines.substr(0, end);
    if (!line.empty()) named += name;
    named += line;
    // npos means a last line with no "\r\n": it is copied as it is and no line end is added.
    if (end == std::string_view::npos) break;
    named += kLineEnd;
    lines.remove_prefix(end + kLineEnd.size());
  }
  return named;
}

}  // namespace shiliu
