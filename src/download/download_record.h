#pragma once

#include <optional>
#include <string>

namespace shiliu {

// The download record of one folder: a hidden text file ".下载记录.txt" in it, one line per
// saved file, "work id <TAB> kind <TAB> file name" (UTF-8). Names that carry a time stamp
// differ between runs; the record lets a later run find the file an earlier run saved
// for the same work and kind. Safe to use from several threads at once.
class DownloadRecord {
 public:
  // folder ends in "/".
  explicit DownloadRecord(std::string folder);

  // The file name last recorded for this work and kind whose file still exists in the
  // folder, whole or as its partial file ("<name>.part"); none when there is no such line
  // or the file was deleted.
  std::optional<std::string> find(const std::string& workId, const std::string& kind) const;

  // Records that fileName (a name inside the folder) holds this work's kind. Returns false
  // when the record cannot be written. A line already present is not added again.
  bool add(const std::string& workId, const std::string& kind, const std::string& fileName);

  static constexpr const char* kFileName = ".下载记录.txt";

 private:
  std::string m_folder;
};

}  // namespace shiliu
