/*
 * Drives the running program's blogger window for GUI tests. SetUp points HOME and the settings
 * folder at temporary folders, starts the shell with the browser module from the build tree, and
 * waits for the browser page to finish loading. TearDown stops the session's workers before
 * tearing the shell down. The helpers press the form's buttons, wait on session state or status
 * lines, run JavaScript in the embedded browser, and read back the works list and the download
 * folder.
 */
#include "blogger_window_fixture.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

#include "app/paths.h"
#include "blogger/gui/blogger_behaviour.h"
#include "blogger/gui/blogger_controls.h"
#include "browser/browser_host.h"
#include "download/download_record.h"
#include "shell/browser_module.h"
#include "shell/startup.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"

namespace shiliu::test {

using namespace blogger_controls;
using namespace std::chrono_literals;

void BloggerWindowTest::SetUp() {
  ::setenv("HOME", m_home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (m_home.path() / ".config").c_str(), 1);
  SetRunDirectoryForTesting(m_run.path().string());
  // The browser module as the program loads it, from the build tree.
  m_shell = std::make_unique<AppShell>(
      [](int) {}, [] { return LoadBrowserModule({SHILIU_BROWSER_MODULE_PATH}); });
  m_shell->start(PrepareDataDir());
  // url("") is the site's root, so capture is allowed for every page the local site serves.
  window().browser().allowCaptureOriginForTesting(m_site.url(""));
  ASSERT_TRUE(
      WaitUntil([this] { return runJs("document.readyState").toString() == "complete"; }, 15s));
}

void BloggerWindowTest::TearDown() {
  // A test that failed half-way may leave a worker waiting; the shell would wait for it.
  session().workers().StopAndWait();
  // The run directory is reset only after the shell is gone.
  m_shell.reset();
  SetRunDirectoryForTesting("");
}

BloggerSession& BloggerWindowTest::session() const { return window().behaviour().session(); }

void BloggerWindowTest::pasteAndVisit(const std::string& clipboardText) {
  ui::SetClipboardText(clipboardText);
  ClickButton(form(), kPasteButton);
  ClickButton(form(), kVisitButton);
}

bool BloggerWindowTest::visitBlogger(const std::string& name, int pages) {
  // The page count is entered before the visit starts, so the visit reads it.
  form().setText(kPagesEdit, std::to_string(pages));
  pasteAndVisit(m_site.url("/user/" + name));
  // Until the profile worker has scrolled enough and ended, and its last report is shown.
  const bool done = WaitUntil(
      [&] {
        return session().visit().pagesCaptured() >= pages && session().workers().running() == 0;
      },
      30s);
  // Lets the final status update reach the label before the test reads it.
  ProcessPendingEvents();
  return done;
}

bool BloggerWindowTest::analyse() {
  // No pause between pages, so analysis finishes within the wait.
  window().behaviour().analysis().setPagePause(0ms);
  if (!ClickButton(form(), kAnalyseButton)) return false;
  return WaitUntil(
      [&] {
        // front() is the newest line, so the wait ends only when the last report is the completion
        // line and the button is enabled again.
        const auto reports = statusReports();
        return !reports.empty() && reports.front() == "任务全部完成" &&
               form().isEnabled(kAnalyseButton);
      },
      30s);
}

QWebEngineView* BloggerWindowTest::browserView() const {
  return window().browserArea()->findChild<QWebEngineView*>();
}

QVariant BloggerWindowTest::runJs(const QString& code) const {
  QWebEngineView* view = browserView();
  if (view == nullptr) return {};
  std::optional<QVariant> result;
  // The callback comes later through the event loop. If there is no view, or no answer within 5 s,
  // the result is an invalid QVariant.
  view->page()->runJavaScript(code, [&result](const QVariant& value) { result = value; });
  WaitUntil([&] { return result.has_value(); }, 5s);
  return result.value_or(QVariant());
}

std::vector<std::string> BloggerWindowTest::statusReports() const {
  std::vector<std::string> reports;
  const std::string text = form().text(kStatusLabel);
  // "[12:03:45] 任务全部完成\r\n" yields "任务全部完成". Text that does not end in \r\n is skipped.
  const std::regex line(R"(\[\d\d:\d\d:\d\d\] ([^\r]*)\r\n)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it)
    reports.push_back((*it)[1]);
  return reports;
}

std::vector<std::string> BloggerWindowTest::column(int column) const {
  std::vector<std::string> texts;
  for (int row = 0; row < form().rowCount(kWorksList); ++row)
    texts.push_back(form().cellText(kWorksList, row, column));
  return texts;
}

std::vector<std::string> BloggerWindowTest::downloadedFiles(const std::string& folder) const {
  std::vector<std::string> names;
  const std::filesystem::path path = std::filesystem::path(DownloadRoot()) / folder;
  if (!std::filesystem::is_directory(path)) return names;
  // Folders and the download record file are left out, so only downloaded media are listed.
  for (const auto& entry : std::filesystem::directory_iterator(path))
    if (entry.is_regular_file() && entry.path().filename() != DownloadRecord::kFileName)
      names.push_back(entry.path().filename());
  // Sorted, so comparisons do not depend on the order the directory gives.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace shiliu::test
