#pragma once

#include <string>

#include "bilibili/bili_client.h"
#include "video/video_parse_outcome.h"

namespace shiliu {

// Resolves a Bilibili link (video page, part, short link or share text) on Bilibili's
// own interfaces: the title, the cover, the chosen video stream as the video address and
// its audio stream as the music address (empty when the answer is one whole file), and
// the orientation from the part's dimension. The cover is fetched with the Bilibili
// headers, unless `cover` skips it. Anything that keeps the link from a result ends as
// kNoVideoData with one message in `failureText` that says which (private or deleted,
// region-locked, paid, risk control, network). Blocks; run it on a worker thread.
VideoParseOutcome ResolveBilibiliVideo(const std::string& link, const BiliClient& client,
                                       CoverPicture cover = CoverPicture::kFetch);

// The outcome of a resolution of `link` already made (ResolveBiliLink, ResolveVideoPart),
// as ResolveBilibiliVideo gives it. Blocks while it fetches the cover.
VideoParseOutcome BilibiliVideoOutcome(const BiliResult<BiliResolution>& resolved,
                                       const std::string& link, CoverPicture cover);

}  // namespace shiliu
