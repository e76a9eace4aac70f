#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shiliu {

// The header lines of a media request: Accept, Accept-Encoding, Accept-Language and a
// browser User-Agent, each replaced by an extra line of the same name (any case), then
// the other extra lines in their order, then "Range: bytes=<start>-" when a start is
// given. Extra Range lines are dropped.
std::vector<std::string> DownloadRequestLines(const std::vector<std::string>& extra,
                                              std::optional<std::int64_t> rangeStart);

}  // namespace shiliu
