/*
 * Turns progress events into the text that rows and detail labels show: a percent when the total
 * is known, otherwise the byte count, and in the live line also the speed.
 */
#include "download/progress_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace shiliu {
namespace {

std::string Percent(const DownloadProgressEvent& event) {
  if (event.total <= 0) return ByteText(event.bytes);
  // Integer division rounds down, so 999 of 1000 bytes shows 99%; the cap keeps a count beyond the
  // stated total, such as 1200 of 1000, at 100%.
  const std::int64_t percent = std::min<std::int64_t>(event.bytes * 100 / event.total, 100);
  return std::to_string(percent) + "%";
}

}  // namespace

std::string ByteText(std::int64_t bytes) {
  // A negative count prints as 0 B.
  if (bytes < 1024) return std::to_string(std::max<std::int64_t>(bytes, 0)) + " B";
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1024;
  size_t unit = 0;
  // Division stops at TB, so 5 PiB prints as 5120.0 TB.
  while (value >= 1024 && unit + 1 < std::size(units)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f %s", value, units[unit]);
  return text;
}

std::string RowProgressText(const std::string& kind, const DownloadProgressEvent& event) {
  return kind + " " + Percent(event);
}

std::string LiveProgressLine(const std::string& kind, const DownloadProgressEvent* event) {
  std::string line = "【" + kind + "】：下载中";
  if (event == nullptr) return line;
  line += " " + Percent(*event);
  // A zero speed is left out rather than shown as 0 B/s.
  if (event->bytesPerSecond > 0) {
    line += "  " + ByteText(static_cast<std::int64_t>(event->bytesPerSecond)) + "/s";
  }
  return line;
}

}  // namespace shiliu
