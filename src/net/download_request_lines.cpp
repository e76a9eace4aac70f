#include "net/download_request_lines.h"

#include <algorithm>
#include <string_view>

#include "net/header_text.h"

namespace shiliu {
namespace {

constexpr std::string_view kDefaultLines[] = {
    "Accept: */*",
    "Accept-Encoding: gzip, deflate",
    "Accept-Language: zh-CN",
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/86.0.4240.198 Safari/537.36",
};

// The name of a header line with its colon, e.g. "User-Agent:".
std::string_view NameWithColon(std::string_view line) {
  const auto colon = line.find(':');
  return colon == std::string_view::npos ? line : line.substr(0, colon + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  const std::string_view name = NameWithColon(a);
  return name.size() == NameWithColon(b).size() && StartsWithNoCase(b, name);
}

}  // namespace

std::vector<std::string> DownloadRequestLines(const std::vector<std::string>& extra,
                                              const std::optional<RangeRequest>& range) {
  std::vector<std::string> lines;
  for (std::string_view line : kDefaultLines) {
    const auto replaced = std::find_if(extra.begin(), extra.end(),
                                       [&](const std::string& own) { return SameName(own, line); });
    lines.emplace_back(replaced == extra.end() ? std::string(line) : *replaced);
  }
  for (const std::string& line : extra) {
    const bool known = std::any_of(lines.begin(), lines.end(),
                                   [&](const std::string& kept) { return kept == line; });
    if (!known && !SameName(line, "Range:") && !SameName(line, "If-Range:")) {
      lines.push_back(line);
    }
  }
  if (!range) return lines;
  std::string bytes = "Range: bytes=" + std::to_string(range->first) + "-";
  if (range->last) bytes += std::to_string(*range->last);
  lines.push_back(std::move(bytes));
  if (!range->ifRange.empty()) lines.push_back("If-Range: " + range->ifRange);
  return lines;
}

}  // namespace shiliu
