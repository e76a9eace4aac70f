#pragma once

namespace shiliu {

// Readies Qt WebEngine in a process whose application started without it. The engine
// draws through a global OpenGL share context, which Qt makes at application start only
// when asked to before the application exists; the program does not ask, since loading
// the OpenGL driver would cost a good part of its start-up for a browser the first window
// does not need yet. The context is made here instead, and the engine's views compose in
// software, which needs no context shared with the windows made before. Once per process,
// on the UI thread, before the first view. The engine warns on stderr that it was started
// late; the program's module loader keeps those warnings out.
void StartWebEngineOnce();

}  // namespace shiliu
