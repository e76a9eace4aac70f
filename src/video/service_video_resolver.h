#pragma once

#include <string>
#include <string_view>

#include "video/video_parse_outcome.h"

namespace shiliu {

// Resolves a link through the outside parsing service: one GET (redirects followed, no
// cookie) to ServiceRequestAddress(base, route, link), then the cover is fetched to judge
// the orientation (unless `cover` skips it). A refused or unreadable answer ends as kNoVideoData
// with the answer's text in `serviceAnswer`. Blocks; run it on a worker thread.
VideoParseOutcome ResolveViaService(const std::string& link, const std::string& base,
                                    std::string_view route,
                                    CoverPicture cover = CoverPicture::kFetch);

}  // namespace shiliu
