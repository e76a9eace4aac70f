#pragma once

#include <QObject>
#include <memory>

#include "player/player_engine.h"

namespace shiliu {

// The player module's entry: the program finds it with QPluginLoader and asks it for
// engines on Qt Multimedia.
class MultimediaPlayerPlugin : public QObject, public PlayerEngineFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID SHILIU_PLAYER_ENGINE_FACTORY_IID)
  Q_INTERFACES(shiliu::PlayerEngineFactory)

 public:
  std::unique_ptr<PlayerEngine> createEngine() override;
};

}  // namespace shiliu
