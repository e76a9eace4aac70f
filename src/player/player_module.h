#pragma once

#include <memory>
#include <string>
#include <vector>

#include "player/player_engine.h"

namespace shiliu {

// The players' engine on Qt Multimedia runs in a module of its own (libshiliu_player.so),
// loaded when the first player is made: it brings Qt Multimedia and the sound and media
// libraries behind it, which would otherwise all be loaded before the first window shows.

// What loading the player module gave: its factory, or one line saying why there is none.
struct PlayerModuleLoad {
  PlayerEngineFactory* factory = nullptr;
  std::string failure;
};

// Loads the first module of `paths` that exists. The module stays loaded for the rest of
// the run.
PlayerModuleLoad LoadPlayerModule(const std::vector<std::string>& paths);

// Where the players of this run look for the module; by default ModulePaths() of the
// module's file name. Replacing the paths makes the next player load again.
void SetPlayerModulePaths(std::vector<std::string> paths);

// An engine for a new player, from the module of the set paths, which is loaded on the
// first call. Without the module, an engine that plays nothing and reports every address
// as unplayable; why the module is missing is written to the log once, when loading fails.
// User-interface thread only.
std::unique_ptr<PlayerEngine> MakePlayerEngine();

}  // namespace shiliu
