#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Where a run-time module of the program (a shared library loaded on demand) is looked
// for, in order: beside the program (a build tree or a run folder), then in the library
// folder of the prefix the program is installed in ("<prefix>/lib/…/shiliu/").
std::vector<std::string> ModulePaths(const std::string& fileName);

// The first of `paths` that is a file, as an absolute path; empty when none is.
std::string FirstModuleFile(const std::vector<std::string>& paths);

// The system's reason in a Qt library loader's message, which ends with it in
// parentheses ("Cannot load library …: (libavformat.so.59: cannot open shared object
// file: …)"); the whole message when it has none.
std::string LoaderReason(const std::string& message);

}  // namespace shiliu
