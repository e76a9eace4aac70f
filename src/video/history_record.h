#pragma once

#include <optional>
#include <string>

#include "video/video_record.h"

namespace shiliu {

// The stored form of one history entry: a JSON object whose members "标题", "封面",
// "视频", "音频", "原链" and "横竖", in this order, each hold an array of one text.
std::string HistoryRecordText(const VideoRecord& record);

// Reads a stored history entry back. Empty when the text is not such a record or its
// video address is empty (such a slot is skipped when the history is loaded). An
// orientation other than "1" reads as portrait.
std::optional<VideoRecord> ReadHistoryRecord(const std::string& text);

}  // namespace shiliu
