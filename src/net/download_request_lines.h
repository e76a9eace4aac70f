#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shiliu {

// The bytes a media request asks for.
struct RangeRequest {
  std::int64_t first = 0;
  // The last byte wanted; to the end of the resource when none.
  std::optional<std::int64_t> last;
  // Sent as If-Range, so that a server whose resource changed answers with all of it
  // instead of a piece of the new version; none when empty.
  std::string ifRange;
};

// The header lines of a media request: Accept, Accept-Encoding, Accept-Language and a
// browser User-Agent, each replaced by an extra line of the same name (any case), then
// the other extra lines in their order, then "Range: bytes=<first>-[<last>]" and
// "If-Range" when a range is given. Extra Range and If-Range lines are dropped.
std::vector<std::string> DownloadRequestLines(const std::vector<std::string>& extra,
                                              const std::optional<RangeRequest>& range);

}  // namespace shiliu
