#pragma once

#include <optional>
#include <string>

#include "video/video_record.h"

namespace shiliu {

// The stored form of one history entry: a JSON object whose members "标题", "封面",
// "视频", "音频", "原链" and "横竖", in this order, each hold an array of one text. An
// image post adds "图集", the array of its picture addresses; a video's record has no
// such member, so it reads exactly as records always have.
std::string HistoryRecordText(const VideoRecord& record);

// Reads a stored history entry back. Empty when the text is not such a record or it has
// neither a video address nor pictures (such a slot is skipped when the history is
// loaded). A record with pictures reads as an image post without a video address, also
// when its "视频" member holds one. An orientation other than "1" reads as portrait.
std::optional<VideoRecord> ReadHistoryRecord(const std::string& text);

}  // namespace shiliu
