#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Where a run-time module of the program (a shared library loaded on demand) is looked
// for, in order: beside the program (a build tree or a run folder), then in the library
// folder of the prefix the program is installed in ("<prefix>/lib/…/shiliu/").
std::vector<std::string> ModulePaths(const std::string& fileName);

}  // namespace shiliu
