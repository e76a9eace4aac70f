#pragma once

#include <string>

namespace shiliu {

// The program's places on disk, as UTF-8 paths. Each call forms the path afresh.

// The name of the program's menu entry, installed in <prefix>/share/applications.
inline constexpr char kDesktopEntryName[] = "shiliu.desktop";

// The folder of the executable, without a final "/". When that folder is not writable, or
// the program is installed (its menu entry lies in share/applications beside the bin
// folder it runs from), the per-user data folder (QStandardPaths::AppLocalDataLocation),
// created when missing. Tests point it elsewhere with SetRunDirectoryForTesting.
std::string RunDirectory();

// The folder of the running program, without a final "/", also in a program without an
// application object.
std::string ExecutableDirectory();

// What RunDirectory() gives for a program in executableDirectory.
std::string RunDirectoryFor(const std::string& executableDirectory);

// RunDirectory() + "/DaTa/": the browser profile and the welcome page.
std::string DataDir();

// RunDirectory() + "/已解析视频/": every download goes below it.
std::string DownloadRoot();

// Makes RunDirectory() return `directory` (no final "/") from now on, for every thread;
// empty text restores the real run directory.
void SetRunDirectoryForTesting(const std::string& directory);

}  // namespace shiliu
