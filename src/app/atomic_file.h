#pragma once

#include <string>
#include <string_view>

namespace shiliu {

enum class FileReadStatus { kOk, kMissing, kFailed };

// Who may read a file that a write creates or replaces.
enum class FileAccess {
  kKeep,       // a new file gets the usual mode (umask applies), an existing one keeps its own
  kOwnerOnly,  // mode 0600 always, also for an existing file and for the temporary file
};

struct FileBytes {
  FileReadStatus status = FileReadStatus::kFailed;
  std::string bytes;         // the whole file when status is kOk
  unsigned permissions = 0;  // the file's permission bits when status is kOk
};

// Whole-file reads and writes that never leave a file half written: a write goes to a
// temporary file beside the target ("<name>.tmp-<pid>-<n>"), is flushed to disk and then
// renamed over the target, so readers and a crash at any moment see either the old file
// or the new one. A symbolic link is written through to its target. Permission bits
// follow FileAccess: kKeep keeps an existing file's, kOwnerOnly makes the file (and the
// temporary file from its first byte) readable by its owner only. Paths are UTF-8. No Qt, no
// locking: callers that read, change and write a file serialize that themselves.
class AtomicFile {
 public:
  // The whole file; kMissing when there is no such file, kFailed when it cannot be read
  // (a folder, no permission, too large for memory).
  static FileBytes Read(const std::string& path);

  // Replaces the file's content with `bytes`, creating the file when needed. False when
  // the folder is missing or not writable; the old file is then untouched.
  static bool Replace(const std::string& path, std::string_view bytes,
                      FileAccess access = FileAccess::kKeep);

  // Creates the file with `bytes` only when no file of that name exists, also against
  // other processes creating it at the same moment. True when this call created it.
  static bool CreateNew(const std::string& path, std::string_view bytes,
                        FileAccess access = FileAccess::kKeep);
};

}  // namespace shiliu
