#pragma once

#include <QObject>
#include <memory>

#include "browser/browser_engine.h"

namespace shiliu {

// The browser module's entry: the program finds it with QPluginLoader and asks it for
// engines on Qt WebEngine.
class WebEnginePlugin : public QObject, public BrowserEngineFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID SHILIU_BROWSER_ENGINE_FACTORY_IID)
  Q_INTERFACES(shiliu::BrowserEngineFactory)

 public:
  std::unique_ptr<BrowserEngine> createEngine() override;
};

}  // namespace shiliu
