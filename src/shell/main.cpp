// The program: prepares the data folder, shows the home window and runs until the home
// window's close button ends it.
#include <QApplication>

#include "browser/web_engine_sandbox.h"
#include "shell/font_warm_up.h"
#include "shell/program.h"
#include "shell/session_bus_search.h"

int main(int argc, char** argv) {
  shiliu::ConfigureWebEngineSandbox();
  shiliu::SkipSessionBusSearchWhereNoneCanBeFound();
  shiliu::StartFontConfigWarmUp();
  QApplication app(argc, argv);
  shiliu::RunProgram(app);
}
