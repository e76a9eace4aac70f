#pragma once

#include <string>

#include "video/video_parse_outcome.h"

namespace shiliu {

// Resolves a Douyin share link to a video: the link reader (ReadShareLink with the video
// window's cuts) tells what the link leads to; for a work it reads the work's page on
// `site` (the Douyin web site's origin, e.g. "https://www.douyin.com") and extracts the
// record from it, then fetches the cover to judge the orientation (unless `cover` skips it). A
// collection cut from the share answer has its page asked for as well, which names no video; a
// collection, user or unsupported page found by the link forms ends the run with its status, and a
// link not understood with kNoIdentifier. Every request is a DouyinRequest: `cookie`
// (the stored Douyin cookie, possibly empty) goes to Douyin's hosts and the host of
// `site` only, each time as merged with what their earlier answers set. Blocks; run it
// on a worker thread.
VideoParseOutcome ResolveDouyinVideo(const std::string& link, std::string cookie,
                                     const std::string& site,
                                     CoverPicture cover = CoverPicture::kFetch);

}  // namespace shiliu
