#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace shiliu {

// The text of the blogger window's status line "标签_提示": one line per report, newest on
// top, each "[hh:mm:ss] " (local time) + the report. Any thread may report; each report
// adds one whole line. Only the newest kMaxLines lines are kept (the label shows a few),
// so a long session cannot make the text grow without end.
class StatusLog {
 public:
  static constexpr int kMaxLines = 1000;

  // The log starts with the label's design-time text as its only line.
  explicit StatusLog(std::string initialText);

  // Puts a line on top and returns the whole text now.
  std::string Add(const std::string& report);
  // Puts a line on top after removing every earlier line whose report starts with
  // `replaced`: for a running count that should show once, always newest.
  std::string AddReplacing(const std::string& report, std::string_view replaced);
  // Empties the log.
  void Clear();
  std::string text() const;

 private:
  mutable std::mutex m_mutex;
  std::string m_text;
};

// One line of the log: "[" + hh:mm:ss + "] " + report, hours in 24-hour form.
std::string StatusLine(int hour, int minute, int second, const std::string& report);

}  // namespace shiliu
