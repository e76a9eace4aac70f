#pragma once

#include <chrono>

namespace shiliu {

class BloggerSession;

// The analysis button "一键解析" and AnalyseWorks: the captured works pages become the rows
// of the works list, page by page with a pause after each, and DedupeWorks then removes
// the rows whose video address repeats, and a row whose work is saved whole in the list's
// folder already reads "已下载" (WorkSavedWhole). While it runs the mode is kAnalysing, so no
// works page is let in, and the visit and analysis buttons are disabled.
class BloggerAnalysis {
 public:
  // The pause after each page, which lets the user watch the list grow.
  static constexpr std::chrono::milliseconds kPagePause{1000};

  explicit BloggerAnalysis(BloggerSession& session);

  // For tests and measurements: another pause after each page.
  void setPagePause(std::chrono::milliseconds pause) { m_pagePause = pause; }

 private:
  void start();
  void AnalyseWorks();
  void addRows();
  void DedupeWorks();
  void markSavedWorks();

  BloggerSession& m_session;
  std::chrono::milliseconds m_pagePause = kPagePause;
};

}  // namespace shiliu
