// Entry point of the GUI suites: one QApplication for the whole run, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "browser/web_engine_sandbox.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  shiliu::ConfigureWebEngineSandbox();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
