#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "blogger/gui/blogger_session.h"
#include "blogger/gui/blogger_window.h"
#include "blogger_site.h"
#include "shell/app_shell.h"
#include "support/gui/message_box_recorder.h"
#include "support/temp_dir.h"
#include "ui/form.h"

class QWebEngineView;

namespace shiliu::test {

// The running program's home window with its browser, on a fresh run directory and
// settings folder, next to a local blogger site.
class BloggerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  BloggerWindow& window() const { return *m_shell->bloggerWindow(); }
  ui::Form& form() const { return window().form(); }
  BloggerSession& session() const;

  // Puts text on the clipboard and presses "粘贴" and "访问".
  void pasteAndVisit(const std::string& clipboardText);
  // Visits blogger `name` of the site and waits until `pages` works pages are captured.
  bool visitBlogger(const std::string& name, int pages);
  // Presses "一键解析" and waits for the analysis to finish.
  bool analyse();

  // The browser view in the window's browser area; nullptr before it is built.
  QWebEngineView* browserView() const;
  // Runs code in the browser's page and waits for its value.
  QVariant runJs(const QString& code) const;
  // The status line's lines, newest first, without their time stamps.
  std::vector<std::string> statusReports() const;
  // Texts of one column of the works list, top to bottom.
  std::vector<std::string> column(int column) const;
  // Downloaded files of the blogger folder named `folder`, sorted.
  std::vector<std::string> downloadedFiles(const std::string& folder) const;

  TempDir m_home;
  TempDir m_run;
  BloggerSite m_site;
  MessageBoxRecorder m_boxes;
  std::unique_ptr<AppShell> m_shell;
};

// Whether `line` is one of `lines` (the status lines a visit wrote).
inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace shiliu::test
