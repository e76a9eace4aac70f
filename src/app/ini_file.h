#pragma once

#include <string>
#include <string_view>

#include "app/atomic_file.h"
#include "app/ini_text.h"

namespace shiliu {

// INI files on disk, stored as GBK; names, values and paths given and returned as UTF-8.
// The format and its matching rules are IniText's.
//
// Every write reads the file, changes the one entry and replaces the file atomically
// (AtomicFile) while holding one process-wide lock, so writers on any threads never lose
// each other's entries and a crash leaves the old file whole. Reads take no lock: they
// see the file before or after a write, never half of it.
class IniFile {
 public:
  // The value of `key` in `section`, or `defaultValue` when the file, the section or the
  // key is missing or the file cannot be read. A key present with an empty value reads
  // as empty text, not as the default.
  static std::string Read(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue = "");

  // The keys and values of `section` in file order (see IniText::SectionEntries); empty
  // when the file or the section is missing.
  static IniText::Entries ReadSection(const std::string& path, const std::string& section);

  // Sets `key` in `section` to `value`, creating the file, the section and the key as
  // needed and keeping every other byte of the file. Line breaks in `value` are stored as
  // spaces. False when the name cannot be stored (IniText::IsWritable), the existing file
  // cannot be read (it is then left alone rather than overwritten) or the new file cannot
  // be written.
  // `access` says who may read the file afterwards (AtomicFile).
  static bool Write(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, FileAccess access = FileAccess::kKeep);

  // Writes `bytes` as the whole file when no file of that name exists yet, under the same
  // lock as Write. True when this call created the file.
  static bool CreateIfMissing(const std::string& path, std::string_view bytes,
                              FileAccess access = FileAccess::kKeep);
};

}  // namespace shiliu
