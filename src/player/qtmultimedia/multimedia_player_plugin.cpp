#include "player/qtmultimedia/multimedia_player_plugin.h"

#include "player/qtmultimedia/multimedia_player_engine.h"

namespace shiliu {

std::unique_ptr<PlayerEngine> MultimediaPlayerPlugin::createEngine() {
  return std::make_unique<MultimediaPlayerEngine>();
}

}  // namespace shiliu
