#pragma once

#include <string>

#include "video/video_parse_outcome.h"

namespace shiliu {

// Resolves a Douyin share link to a video: reads the link without following its redirect,
// cuts the identifier out of the answer, reads the video's page on `site` (the Douyin web
// site's origin, e.g. "https://www.douyin.com") and extracts the record from it, then
// fetches the cover to judge the orientation. Both page requests send `cookie` (the
// stored Douyin cookie, possibly empty); the second sends it as merged with what the
// first answer set. Blocks; run it on a worker thread.
VideoParseOutcome ResolveDouyinVideo(const std::string& link, std::string cookie,
                                     const std::string& site);

}  // namespace shiliu
