#pragma once

namespace shiliu {

// Starts reading the system's font configuration on a thread of its own. Qt reads it the
// first time a control measures its text, which building the home window's form does;
// begun first thing in main(), the reading (about 10 ms) runs beside the connection to
// the display instead of before the first window. Call it once, after the program's
// own changes to its environment (the reading looks up variables) and before anything
// else uses fonts: fontconfig's start-up is thread-safe, and whichever call comes second
// finds it done.
void StartFontConfigWarmUp();

}  // namespace shiliu
