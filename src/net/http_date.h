#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace shiliu {

// Seconds since the epoch of an HTTP date in any of its three forms: "Sun, 06 Nov 1994
// 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994". None
// when the text is not such a date or names an impossible day or time.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);

}  // namespace shiliu
