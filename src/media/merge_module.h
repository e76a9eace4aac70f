#pragma once

#include <string>
#include <vector>

#include "media/remux_entry.h"

namespace shiliu {

// The stream merge runs in a module of its own (libshiliu_merge.so), loaded on the first
// merge: it brings the FFmpeg libraries, about a hundred shared libraries that would
// otherwise all be loaded before the first window shows.

// What loading the merge module gave: its entry, or one line saying why there is none.
struct MergeModuleLoad {
  ShiliuRemuxToMp4 remux = nullptr;
  std::string failure;
};

// Loads the first module of `paths` that exists. The module stays loaded for the rest of
// the run.
MergeModuleLoad LoadMergeModule(const std::vector<std::string>& paths);

// Where the merges of this run look for the module; by default ModulePaths() of the
// module's file name. Replacing the paths makes the next merge load again.
void SetMergeModulePaths(std::vector<std::string> paths);

// Remuxes through the module of the set paths, loading it on the first call (safe from
// any thread). Empty text on success, else why not.
std::string RemuxWithModule(const std::string& video, const std::string& audio,
                            const std::string& out);

}  // namespace shiliu
