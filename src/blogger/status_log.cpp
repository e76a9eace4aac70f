/*
 * Keeps the status text as one CR LF-separated string, newest line first, guarded by a mutex. Add
 * and AddReplacing stamp the report with the local time outside the lock, then put it on top and
 * cut the text back to kMaxLines lines.
 */
#include "blogger/status_log.h"

#include <cstdio>
#include <ctime>

namespace shiliu {

namespace {

constexpr char kLineBreak[] = "\r\n";

std::string CurrentLine(const std::string& report) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The POSIX form that writes into a caller's struct rather than a shared one.
  localtime_r(&now, &local);
  return StatusLine(local.tm_hour, local.tm_min, local.tm_sec, report);
}

// Cuts text after its first `lines` lines (a line ends with CR LF or the text's end).
void KeepFirstLines(std::string& text, int lines) {
  size_t at = 0;
  for (int line = 0; line < lines; ++line) {
    at = text.find(kLineBreak, at);
    if (at == std::string::npos) return;
    at += 2;
  }
  text.resize(at - 2);
}

// Removes every line whose report (after the "[hh:mm:ss] " of its time) starts with prefix.
void RemoveLines(std::string& text, std::string_view prefix) {
  // The width of "[hh:mm:ss] "; lines shorter than this are always kept.
  constexpr size_t kTimeWidth = 11;
  std::string kept;
  size_t start = 0;
  // The bound also visits a last line that follows the final break, even an empty one; start = end
  // + 2 then passes the text's size and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(kLineBreak, start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if (!(line.size() >= kTimeWidth && line.substr(kTimeWidth).starts_with(prefix))) {
      if (!kept.empty()) kept += kLineBreak;
      kept += line;
    }
    start = end + 2;
  }
  text = std::move(kept);
}

}  // namespace

StatusLog::StatusLog(std::string initialText) : m_text(std::move(initialText)) {}

std::string StatusLog::Add(const std::string& report) {
  const std::string line = CurrentLine(report);
  std::lock_guard lock(m_mutex);
  m_text = line + kLineBreak + m_text;
  KeepFirstLines(m_text, kMaxLines);
  return m_text;
}

std::string StatusLog::AddReplacing(const std::string& report, std::string_view replaced) {
  const std::string line = CurrentLine(report);
  std::lock_guard lock(m_mutex);
  RemoveLines(m_text, replaced);
  m_text = line + kLineBreak + m_text;
  KeepFirstLines(m_text, kMaxLines);
  return m_text;
}

void StatusLog::Clear() {
  std::lock_guard lock(m_mutex);
  m_text.clear();
}

std::string StatusLog::text() const {
  std::lock_guard lock(m_mutex);
  return m_text;
}

std::string StatusLine(int hour, int minute, int second, const std::string& report) {
  // Ample for the 8 characters of an in-range time.
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
  return std::string("[") + time + "] " + report;
}

}  // namespace shiliu
