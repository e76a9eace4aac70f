#pragma once

#include <string>

#include "bilibili/bili_streams.h"

namespace shiliu {

// The site's name of a quality id (qn): 120 "4K 超清", 116 "1080P 60帧", 112 "1080P 高码率",
// 80 "1080P 高清", 64 "720P 高清", 32 "480P 清晰", 16 "360P 流畅", 125 "HDR 真彩色",
// 126 "杜比视界", and the rarer ones; empty for an id not known here.
std::string QualityName(int qualityId);

// How a save names the video stream it chose: the quality's name and the codec,
// "1080P 高清 · AVC"; the quality alone for a codec not known here; empty when the quality
// is not known (a whole file of an older answer carries none).
std::string ChosenStreamName(const BiliStream& video);

}  // namespace shiliu
