#pragma once

#include <functional>

#include "shell/browser_module.h"

class QApplication;

namespace shiliu {

class AppShell;

// The program from its first window to its end, for main() and for tests that run it as a
// child process. Call it once the application object exists: it names the program,
// prepares the data folder, shows the home window and runs the event loop until the home
// window's close button ends it. `started`, when given, runs once the home window is up;
// `engines` gives the home window its browser engine (by default the browser module is
// loaded from BrowserModulePaths()).
//
// It does not return: the process ends with the loop's exit code at once, without waiting
// for workers (one may be blocked in a network call for a long time). Closing has already
// told them to stop and taken the windows off the screen; what they did is on disk (the
// settings file is written when it changes, downloads keep their partial files for a
// later resume). The home window's browser gets up to half a second to write its profile
// (cookies, the blogger page's login with them, and site storage) before the end.
[[noreturn]] void RunProgram(QApplication& app, const std::function<void(AppShell&)>& started = {},
                             BrowserEngineSource engines = {});

}  // namespace shiliu
