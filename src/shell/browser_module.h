#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_engine.h"

namespace shiliu {

// What loading the browser module gave: an engine, or one line saying why there is none.
struct BrowserModuleLoad {
  std::unique_ptr<BrowserEngine> engine;
  std::string failure;
};

// Where an engine comes from; the program loads the module, tests may hand one in.
using BrowserEngineSource = std::function<BrowserModuleLoad()>;

// Where the module is looked for: ModulePaths() of its file name.
std::vector<std::string> BrowserModulePaths();

// Loads the first module of `paths` that exists and makes an engine with it. The module
// stays loaded for the rest of the run.
BrowserModuleLoad LoadBrowserModule(const std::vector<std::string>& paths);

}  // namespace shiliu
