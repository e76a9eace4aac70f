#pragma once

#include <string>

namespace shiliu {

// The program's places on disk, as UTF-8 paths. Each call forms the path afresh.

// The folder of the executable, without a final "/". When that folder is not writable (a
// system-wide install), the per-user data folder (QStandardPaths::AppLocalDataLocation),
// created when missing. Tests point it elsewhere with SetRunDirectoryForTesting.
std::string RunDirectory();

// RunDirectory() + "/DaTa/": the browser profile and the welcome page.
std::string DataDir();

// RunDirectory() + "/已解析视频/": every download goes below it.
std::string DownloadRoot();

// Makes RunDirectory() return `directory` (no final "/") from now on, for every thread;
// empty text restores the real run directory.
void SetRunDirectoryForTesting(const std::string& directory);

}  // namespace shiliu
