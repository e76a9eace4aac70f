#include "video/parse_history.h"

#include <charconv>
#include <mutex>
#include <string>

#include "app/settings_file.h"
#include "video/history_record.h"

namespace shiliu {

namespace {

constexpr char kCursorKey[] = "现所在行";

// Reading the cursor and moving it on is one step: results stored from two threads get
// slots of their own.
std::mutex g_cursorMutex;

std::string SlotKey(int slot) { return "数据" + std::to_string(slot); }

// The slot the next result goes to; fixes a missing or out-of-range cursor in the file.
int ReadCursor() {
  std::string stored = SettingsFile::Read(kHistorySection, kCursorKey);
  int cursor = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), cursor);
  if (error != std::errc() || end != stored.data() + stored.size() || cursor < 1 ||
      cursor > kHistorySlots) {
    cursor = 1;
    SettingsFile::Write(kHistorySection, kCursorKey, "1");
  }
  return cursor;
}

}  // namespace

std::vector<VideoRecord> LoadHistory() {
  std::unique_lock lock(g_cursorMutex);
  int cursor = ReadCursor();
  lock.unlock();
  std::vector<VideoRecord> records;
  for (int step = 0; step < kHistorySlots; ++step) {
    int slot = (cursor - 1 + step) % kHistorySlots + 1;
    std::optional<VideoRecord> record =
        ReadHistoryRecord(SettingsFile::Read(kHistorySection, SlotKey(slot)));
    if (record) records.push_back(std::move(*record));
  }
  return records;
}

void StoreInHistory(const VideoRecord& record) {
  std::lock_guard lock(g_cursorMutex);
  int cursor = ReadCursor();
  SettingsFile::Write(kHistorySection, SlotKey(cursor), HistoryRecordText(record));
  SettingsFile::Write(kHistorySection, kCursorKey, std::to_string(cursor % kHistorySlots + 1));
}

}  // namespace shiliu
