#pragma once

#include <vector>

#include "video/video_record.h"

namespace shiliu {

// The parse history in the settings file (section "解析历史"): slots "数据1" to "数据18"
// hold one record each, and "现所在行" names the slot the next result goes to. The
// cursor runs 1..18 and wraps, so the slots always hold the newest 18 results.

// Number of results the history keeps.
inline constexpr int kHistorySlots = 18;

// The stored results, oldest first (the slot under the cursor, then on round the ring),
// skipping empty or unreadable slots. A cursor outside 1..18 (a new file holds 0) is set
// to 1 and written back.
std::vector<VideoRecord> LoadHistory();

// Writes the record into the cursor's slot and moves the cursor on, wrapping after 18.
// Safe from any thread; calls from two threads take one slot each.
void StoreInHistory(const VideoRecord& record);

}  // namespace shiliu
