#pragma once

#include <string>

namespace shiliu {

// Whether a session bus can be reached at all, from what libdbus would try: the address
// in DBUS_SESSION_BUS_ADDRESS (`address`), the socket "bus" in the runtime folder
// (`runtimeDir`, XDG_RUNTIME_DIR), or else a bus found or started by the X11 helper
// dbus-launch, looked for in the folders of `searchPath` (separated by ':'). Null or
// empty texts count as unset.
bool SessionBusMayBeFound(const char* address, const char* runtimeDir,
                          const std::string& searchPath);

// Qt's accessibility bridge connects to the session bus when the first control gets its
// text. Where no bus may be found (SessionBusMayBeFound with this process's environment,
// dbus-launch looked for on PATH and in /usr/bin), libdbus would still fork the whole
// program to start dbus-launch, which is not there: about 7 ms before the first window,
// and again in every process the program starts. There the answer is known, so the
// program says "no bus" (DBUS_SESSION_BUS_ADDRESS=disabled:) for itself and its children.
// Where a bus may be found, nothing changes. Call it at the top of main(), before any
// thread starts.
void SkipSessionBusSearchWhereNoneCanBeFound();

}  // namespace shiliu
