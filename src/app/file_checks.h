#pragma once

#include <string>

namespace shiliu {

// Path tests for UTF-8 paths, Chinese characters included. Neither throws; a path that
// cannot be examined (empty, no permission on a parent) counts as absent.

// True exactly when `path` names an existing folder (a link to a folder counts).
bool DirectoryExists(const std::string& path);

// True when `path` names an existing entry that is not a folder.
bool FileExists(const std::string& path);

}  // namespace shiliu
