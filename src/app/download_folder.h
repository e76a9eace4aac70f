#pragma once

#include <string>

namespace shiliu {

// Makes sure DownloadRoot and `folder` (DownloadRoot itself or a folder directly below
// it, as DownloadFolderFor forms it) exist, one level at a time. Folders already there
// are left as they are. A folder that cannot be made shows up when a file in it cannot
// be written, which every download reports.
void EnsureDownloadFolder(const std::string& folder);

}  // namespace shiliu
