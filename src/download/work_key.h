#pragma once

#include <string>

namespace shiliu {

// The key under which a download record keeps a medium that has no work id of its own:
// the value of the address's "video_id", "item_id" or "aweme_id" query parameter when it
// has one (the same work keeps it across parses), otherwise a hash of the whole address
// (so a signed address that changes with every parse simply finds nothing, and two
// different addresses never share a key). Never holds the address's text itself.
std::string WorkKeyForAddress(const std::string& url);

}  // namespace shiliu
