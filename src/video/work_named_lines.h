#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shiliu {

// How many characters of its title name a work in front of its download lines.
inline constexpr std::size_t kWorkNameLength = 12;

// A download's lines as they read once the window has gone on to another work: each line
// (lines end in "\r\n", the last one may not) starts with the name of the work they
// belong to, its title cut to kWorkNameLength characters in 《》 (《无题》 for an empty
// title), so that they are never read as the new work's. Empty lines stay empty.
std::string WorkNamedLines(std::string_view lines, std::string_view title);

}  // namespace shiliu
