#include "media/stream_merge.h"

#include <filesystem>
#include <system_error>

#include "media/merge_module.h"

namespace shiliu {

MergeOutcome MergeStreams(const std::string& videoPath, const std::string& audioPath,
                          const std::string& outPath) {
  namespace fs = std::filesystem;
  MergeOutcome outcome;
  const std::string partPath = outPath + ".merging";
  outcome.error = RemuxWithModule(videoPath, audioPath, partPath);
  if (outcome.error.empty()) {
    std::error_code renameError;
    fs::rename(fs::u8path(partPath), fs::u8path(outPath), renameError);
    if (renameError) outcome.error = "无法保存 " + outPath;
  }
  if (!outcome.error.empty()) {
    std::error_code ignored;
    fs::remove(fs::u8path(partPath), ignored);
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace shiliu
