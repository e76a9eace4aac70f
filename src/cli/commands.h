#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "collection/link_resolution.h"

namespace shiliu::cli {

// Exit codes: every link and file done, some link or file failed, a usage error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The commands, run on the links in order. Results go to stdout; each failure is one
// line on stderr naming the link and the reason in the program's own words. They return
// the exit code.

// info: every link resolved and printed (InfoText, or InfoJson with --json).
int RunInfo(const std::vector<std::string>& links, bool json, const LinkSites& sites);

// list: the rows of one collection or list (ListText, or ListJson with --json). A link
// that leads to a single work is no list and fails.
int RunList(const std::string& link, bool json, const LinkSites& sites);

// get: every link resolved and its files saved (PlanSaves, RunSavePlan) into
// options.outputDir, else the windows' download folder, options.jobs files at once, else
// the settings' "同时下载". A Ctrl+C stops at once (interrupt.h).
int RunGet(const std::vector<std::string>& links, const CliOptions& options,
           const LinkSites& sites);

}  // namespace shiliu::cli
