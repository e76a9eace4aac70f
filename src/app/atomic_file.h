#pragma once

#include <string>
#include <string_view>

namespace shiliu {

enum class FileReadStatus { kOk, kMissing, kFailed };

struct FileBytes {
  FileReadStatus status = FileReadStatus::kFailed;
  std::string bytes;  // the whole file when status is kOk
};

// Whole-file reads and writes that never leave a file half written: a write goes to a
// temporary file beside the target ("<name>.tmp-<pid>-<n>"), is flushed to disk and then
// renamed over the target, so readers and a crash at any moment see either the old file
// or the new one. A symbolic link is written through to its target, and an existing
// file keeps its permission bits. Paths are UTF-8. No Qt, no locking: callers that
// read, change and write a file serialize that themselves.
class AtomicFile {
 public:
  // The whole file; kMissing when there is no such file, kFailed when it cannot be read
  // (a folder, no permission, too large for memory).
  static FileBytes Read(const std::string& path);

  // Replaces the file's content with `bytes`, creating the file when needed. False when
  // the folder is missing or not writable; the old file is then untouched.
  static bool Replace(const std::string& path, std::string_view bytes);

  // Creates the file with `bytes` only when no file of that name exists, also against
  // other processes creating it at the same moment. True when this call created it.
  static bool CreateNew(const std::string& path, std::string_view bytes);
};

}  // namespace shiliu
