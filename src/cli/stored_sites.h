#pragma once

#include <string>

#include "collection/link_resolution.h"

namespace shiliu::cli {

// The sites and cookies of the settings file in use, each site's cookie replaced by the
// one of the cookies.txt at `cookieFile` when that file holds one for it (no file when
// empty). False, with `error` set, when the file cannot be read.
bool StoredSites(const std::string& cookieFile, LinkSites& sites, std::string& error);

}  // namespace shiliu::cli
