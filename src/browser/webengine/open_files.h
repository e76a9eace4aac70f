#pragma once

#include <filesystem>

namespace shiliu {

// Whether this process holds a file open anywhere below `folder`, as /proc/self/fd tells.
// False when that cannot be read.
bool HasOpenFileBelow(const std::filesystem::path& folder);

}  // namespace shiliu
