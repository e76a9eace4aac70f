/*
 * Draws one progress bar per running file on a terminal's stderr and prints one line per finished
 * file. The bars are kept in a map by path, with a vector giving their drawing order. Each change
 * erases the drawn bars by moving the cursor up, then redraws them in order, so the lines of
 * finished files scroll above the bars. Every public method locks one mutex, so calls from
 * different threads don't interleave their output.
 */
#include "cli/progress_display.h"

#include <algorithm>
#include <filesystem>

#include "download/progress_text.h"
#include "text/utf8_scan.h"

namespace shiliu::cli {

namespace {

constexpr std::chrono::milliseconds kRedrawPeriod{250};
constexpr int kBarWidth = 24;

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The start of `text` that takes at most `columns` columns.
std::string FittingStart(const std::string& text, int columns) {
  std::size_t end = 0;
  while (end < text.size()) {
    const Utf8Char next = DecodeUtf8(text, end);
    // An ASCII character takes one column and anything else, including an invalid byte, takes two,
    // so wide characters do not overrun the space. For example, with 5 columns "ab中文" keeps "ab中":
    // 5, 4, 3, 1, then −1 breaks.
    columns -= next.valid && next.codePoint < 0x80 ? 1 : 2;
    if (columns < 0) break;
    end += next.length;
  }
  return text.substr(0, end);
}

}  // namespace

std::string BarLine(const std::string& name, const DownloadProgressEvent& event, int width,
                    int columns) {
  std::string line;
  if (event.total > 0) {
    // Clamping keeps a byte count above the total from overfilling the bar. For example, with
    // width 24 and 3 of 4 MB, part is 0.75, filled is 18, and the percent is padded to " 75%".
    const double part = std::clamp(static_cast<double>(event.bytes) / event.total, 0.0, 1.0);
    const int filled = static_cast<int>(part * width);
    line = "[" + std::string(filled, '#') + std::string(width - filled, '-') + "] ";
    const std::string percent = std::to_string(static_cast<int>(part * 100)) + "%";
    line += std::string(4 - std::min<std::size_t>(percent.size(), 4), ' ') + percent;
  } else {
    // With no known total (0 or less), only the bytes so far are shown.
    line = ByteText(event.bytes);
  }
  line += "  " + ByteText(static_cast<std::int64_t>(event.bytesPerSecond)) + "/s  ";
  // One column stays free so the line is shorter than the terminal and does not wrap, since a
  // wrapped line would break the line count eraseBars moves up by. A negative remainder leaves the
  // name empty.
  return line + FittingStart(name, columns - 1 - static_cast<int>(line.size()));
}

ProgressDisplay::ProgressDisplay(std::FILE* out, bool terminal, int columns)
    : m_out(out), m_terminal(terminal), m_columns(columns) {}

void ProgressDisplay::progress(const std::string& path, const DownloadProgressEvent& event) {
  // Off a terminal nothing is drawn; only the lines from ended appear.
  if (!m_terminal) return;
  std::lock_guard lock(m_mutex);
  auto [bar, added] = m_bars.try_emplace(path, Bar{FileName(path), event});
  bar->second.event = event;
  if (added) m_order.push_back(path);
  const auto now = std::chrono::steady_clock::now();
  // A new bar is drawn at once; updates to an existing bar redraw at most every 250 ms.
  if (!added && now - m_lastDraw < kRedrawPeriod) return;
  m_lastDraw = now;
  eraseBars();
  drawBars();
}

void ProgressDisplay::ended(const std::string& path, const std::string& line) {
  std::lock_guard lock(m_mutex);
  eraseBars();
  m_bars.erase(path);
  m_order.erase(std::remove(m_order.begin(), m_order.end(), path), m_order.end());
  // The line is printed between erasing and redrawing, so it lands above the bars; off a terminal
  // it is the only output.
  std::fprintf(m_out, "%s\n", line.c_str());
  drawBars();
}

void ProgressDisplay::drop(const std::string& path) {
  std::lock_guard lock(m_mutex);
  // Dropping a path that has no bar does nothing and skips the redraw.
  if (m_bars.erase(path) == 0) return;
  m_order.erase(std::remove(m_order.begin(), m_order.end(), path), m_order.end());
  eraseBars();
  drawBars();
}

void ProgressDisplay::clear() {
  std::lock_guard lock(m_mutex);
  eraseBars();
}

void ProgressDisplay::eraseBars() {
  if (m_drawnLines == 0) return;
  // Up to the first bar, then clear to the end of the screen.
  std::fprintf(m_out, "\x1b[%dA\r\x1b[J", m_drawnLines);
  m_drawnLines = 0;
}

void ProgressDisplay::drawBars() {
  if (m_terminal) {
    for (const std::string& path : m_order) {
      const Bar& bar = m_bars.at(path);
      std::fprintf(m_out, "%s\n", BarLine(bar.name, bar.event, kBarWidth, m_columns).c_str());
      ++m_drawnLines;
    }
  }
  // Flushes even off a terminal, so the lines from ended appear at once.
  std::fflush(m_out);
}

}  // namespace shiliu::cli
