#pragma once

#include <functional>

namespace shiliu {

// The one thread on which the players' media engines live. The GStreamer backend of Qt
// Multimedia changes a pipeline's state synchronously: stopping a playing video or giving
// the player a new address waits 0.3 to 1 s for the pipeline to wind down. On this thread
// that wait holds up the next media command, never a window.
//
// Runs fn on the media thread, after everything posted before it (FIFO), and returns at
// once. The thread starts on first use; when the application object goes, the work still
// queued is done (so engines are destroyed where they live) and the thread ends.
void RunOnMediaThread(std::function<void()> fn);

}  // namespace shiliu
