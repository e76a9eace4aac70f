#pragma once

namespace shiliu {

// Switches the browser engine's sandbox off when the process runs as root, where the
// engine cannot start with it; for every other user it stays on. Call before the
// QApplication is constructed.
void ConfigureWebEngineSandbox();

}  // namespace shiliu
