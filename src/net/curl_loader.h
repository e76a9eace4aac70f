#pragma once

#include <string>

namespace shiliu {

// The program does not link libcurl: the library and the two dozen libraries it brings
// would all be loaded before the first window shows, while no request is made until
// later. curl_loader.cpp defines the libcurl functions the program calls; the first call
// of any of them, from any thread, loads libcurl once, and each call goes on to the
// library's own function. While libcurl cannot be loaded, every call fails the way
// libcurl reports a failure (no handle, an error code), and CurlLoadFailure() says why.

// The file name the dynamic loader is asked for.
inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

// Loads libcurl from `file` (a name the dynamic loader searches for, or a path) and checks
// that it has every function the program calls. Empty text on success, else one line
// saying why not. The library stays loaded; the functions the program calls keep going
// to the library of the process-wide load, not to this one.
std::string TryLoadCurl(const std::string& file);

// Empty when libcurl is loaded, loading it on the first call (safe from any thread);
// else one line saying why it could not be, the same for the rest of the run.
const std::string& CurlLoadFailure();

// Makes the process-wide load use another file. Takes effect only before the first use
// of libcurl in the process; it lets tests run the program's paths without libcurl.
void SetCurlLibraryFile(std::string file);

}  // namespace shiliu
