#pragma once

#include <string>

namespace shiliu {

// The file steps of start-up: creates DataDir (one level) when it does not exist, and
// writes the welcome page "index.html" into it, replacing what was there. Nothing is
// reported and nothing stops start-up: a step that fails is left out and the next one
// runs. An existing DataDir and everything else in it are left as they are. Returns the
// welcome page's path (UTF-8), which the home window's browser opens.
std::string PrepareDataDir();

}  // namespace shiliu
