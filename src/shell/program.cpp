#include "shell/program.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shell/app_shell.h"
#include "shell/startup.h"
#include "ui/theme.h"

namespace shiliu {
namespace {

// How long the end waits for the browser's profile to reach the disk: the whole close
// stays well within a second even when it is not done by then.
constexpr std::chrono::milliseconds kBrowserSaveLimit{500};

}  // namespace

void RunProgram(QApplication& app, const std::function<void(AppShell&)>& started,
                BrowserEngineSource engines) {
  QApplication::setApplicationName(QStringLiteral("shiliu"));
  QApplication::setApplicationDisplayName(QStringLiteral("石榴视频解析"));
  QApplication::setQuitOnLastWindowClosed(false);
  ui::theme::Apply(app);

  const std::string welcomePage = PrepareDataDir();
  // Never destroyed: the process ends below while workers may still write to the windows.
  auto* shell = new AppShell({}, std::move(engines));
  shell->start(welcomePage);
  if (started) started(*shell);
  const int exitCode = QApplication::exec();
  // The browser writes its cookies only now and then; a login made just before the close
  // would not survive the end below.
  shell->saveBrowser(kBrowserSaveLimit);
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

}  // namespace shiliu
