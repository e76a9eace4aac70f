#pragma once

#include <string>

#include "video/video_parse_outcome.h"

namespace shiliu {

class BiliClient;

// Resolves a Bilibili link (video page, part, short link or share text) on Bilibili's
// own interfaces: the title, the cover, the chosen video stream as the video address and
// its audio stream as the music address (empty when the answer is one whole file), and
// the orientation from the part's dimension. The cover is fetched with the Bilibili headers.
// Anything that keeps the link from a result ends as kNoVideoData with one message in `failureText`
// that says which (private or deleted, region-locked, paid, risk control, network). Blocks; run it
// on a worker thread.
VideoParseOutcome ResolveBilibiliVideo(const std::string& link, const BiliClient& client);

}  // namespace shiliu
