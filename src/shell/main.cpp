// The program: prepares the data folder, shows the home window and runs until the home
// window's close button ends it.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "browser/web_engine_sandbox.h"
#include "shell/app_shell.h"
#include "shell/startup.h"
#include "ui/theme.h"
#include "ui/worker.h"

int main(int argc, char** argv) {
  shiliu::ConfigureWebEngineSandbox();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("shiliu"));
  QApplication::setApplicationDisplayName(QStringLiteral("石榴视频解析"));
  QApplication::setQuitOnLastWindowClosed(false);
  shiliu::ui::theme::Apply(app);

  const std::string welcomePage = shiliu::PrepareDataDir();
  int exitCode = 0;
  {
    shiliu::AppShell shell;
    shell.start(welcomePage);
    exitCode = QApplication::exec();
    shiliu::ui::RequestWorkersStop();
    // Workers may still write to the windows. Give them a moment to finish; a worker
    // that is still busy after that (a long download) must not see its window destroyed,
    // so the process ends here without taking the windows down. Settings are written
    // atomically and partial downloads are resumed, so nothing is left half written.
    if (!shiliu::ui::WaitForWorkers(std::chrono::seconds(2))) {
      std::fflush(nullptr);
      std::_Exit(exitCode);
    }
  }
  return exitCode;
}
