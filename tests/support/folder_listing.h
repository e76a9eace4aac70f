#pragma once

#include <string>
#include <vector>

namespace shiliu::test {

// Names of the entries directly in `folder` (UTF-8), sorted; empty when the folder is
// missing.
std::vector<std::string> EntryNames(const std::string& folder);

// EntryNames without the folder's download record: the files downloads saved there.
std::vector<std::string> SavedFileNames(const std::string& folder);

}  // namespace shiliu::test
