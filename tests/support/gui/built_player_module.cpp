#include "support/gui/built_player_module.h"

#include "player/player_module.h"

namespace shiliu::test {

void UseBuiltPlayerModule() { SetPlayerModulePaths({SHILIU_PLAYER_MODULE_PATH}); }

}  // namespace shiliu::test
