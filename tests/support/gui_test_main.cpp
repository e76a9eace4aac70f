// Entry point of the GUI suites: one QApplication for the whole run, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "browser/web_engine_sandbox.h"
#include "support/built_merge_module.h"
#include "support/gui/built_player_module.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A test machine has no sound server: GStreamer would still pick its PulseAudio sink,
  // which then fails to open and leaves every player stuck connecting. With the real
  // sinks ranked out, the audio of a played clip goes to GStreamer's fake sink.
  if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK")) {
    qputenv("GST_PLUGIN_FEATURE_RANK",
            "pulsesink:NONE,alsasink:NONE,jackaudiosink:NONE,oss4sink:NONE,osssink:NONE,"
            "openalsink:NONE,pipewiresink:NONE");
  }
  // Windows read and write the settings file in the Documents folder: a suite gets a home
  // folder of its own so it never touches the user's real settings.
  char homeTemplate[] = "/tmp/shiliu-gui-home-XXXXXX";
  const char* home = mkdtemp(homeTemplate);
  if (home != nullptr) {
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
  }
  shiliu::ConfigureWebEngineSandbox();
  shiliu::test::UseBuiltMergeModule();
  shiliu::test::UseBuiltPlayerModule();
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
