// Entry point of the GUI suites: one QApplication for the whole run, then GoogleTest.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "browser/web_engine_sandbox.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Windows read and write the settings file in the Documents folder: a suite gets a home
  // folder of its own so it never touches the user's real settings.
  char homeTemplate[] = "/tmp/shiliu-gui-home-XXXXXX";
  const char* home = mkdtemp(homeTemplate);
  if (home != nullptr) {
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
  }
  shiliu::ConfigureWebEngineSandbox();
  int result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  if (home != nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  return result;
}
