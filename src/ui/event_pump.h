#pragma once

// Letting the user-interface thread breathe during long work done on it.

namespace shiliu::ui {

// Processes the events waiting for the UI thread. On a worker thread it does nothing:
// the UI thread keeps running its own loop while a worker works.
void ProcessEvents();

// The cheap form for tight loops: processes input and other events only when some are
// waiting (a pass that finds none returns at once). Does nothing on a worker thread.
void PumpIfInput();

}  // namespace shiliu::ui
