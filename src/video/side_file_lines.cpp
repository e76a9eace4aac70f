#include "video/side_file_lines.h"

namespace shiliu {
namespace {

// A music line ends without a line break; a line added after it starts on its own.
void AddLine(std::string& lines, const std::string& line) {
  if (!lines.empty() && !lines.ends_with("\r\n")) lines += "\r\n";
  lines += line + "\r\n";
}

}  // namespace

std::string BilibiliSaveLines(const StreamPairReport& streams,
                              const std::vector<SideFileReport>& sides) {
  std::string failures = streams.failures;
  std::string successes = streams.successes;
  for (const SideFileReport& side : sides) AddLine(side.saved ? successes : failures, side.line);
  return failures + successes;
}

}  // namespace shiliu
