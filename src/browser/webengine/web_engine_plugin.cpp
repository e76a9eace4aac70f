#include "browser/webengine/web_engine_plugin.h"

#include "browser/webengine/web_engine_browser.h"

namespace shiliu {

std::unique_ptr<BrowserEngine> WebEnginePlugin::createEngine() {
  return std::make_unique<WebEngineBrowser>();
}

}  // namespace shiliu
