#pragma once

#include <string>
#include <vector>

#include "bilibili/bili_side_files.h"
#include "video/stream_pair_save.h"

namespace shiliu {

// The lines a save of a Bilibili result adds to the detail label: the failure lines of
// its streams and then those of its side files, then the success lines likewise. Each
// side file line is on a line of its own and ends in a line break.
std::string BilibiliSaveLines(const StreamPairReport& streams,
                              const std::vector<SideFileReport>& sides);

}  // namespace shiliu
