#include "app/ini_file.h"

#include <mutex>

#include "app/atomic_file.h"
#include "text/gbk_codec.h"

namespace shiliu {
namespace {

// One lock for every INI write in the process: a write is read, change, replace, and two
// of them interleaved would drop one entry.
std::mutex& WriteLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::string IniFile::Read(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue) {
  const FileBytes file = AtomicFile::Read(path);
  if (file.status != FileReadStatus::kOk) return defaultValue;
  const auto value = IniText::Value(file.bytes, Utf8ToGbkBytes(section), Utf8ToGbkBytes(key));
  return value ? GbkBytesToUtf8(*value) : defaultValue;
}

IniText::Entries IniFile::ReadSection(const std::string& path, const std::string& section) {
  const FileBytes file = AtomicFile::Read(path);
  if (file.status != FileReadStatus::kOk) return {};
  IniText::Entries entries = IniText::SectionEntries(file.bytes, Utf8ToGbkBytes(section));
  for (auto& [key, value] : entries) {
    key = GbkBytesToUtf8(key);
    value = GbkBytesToUtf8(value);
  }
  return entries;
}

bool IniFile::Write(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, FileAccess access) {
  const std::string sectionBytes = Utf8ToGbkBytes(section);
  const std::string keyBytes = Utf8ToGbkBytes(key);
  if (!IniText::IsWritable(sectionBytes, keyBytes)) return false;
  const std::string valueBytes = Utf8ToGbkBytes(value);

  std::lock_guard guard(WriteLock());
  const FileBytes file = AtomicFile::Read(path);
  if (file.status == FileReadStatus::kFailed) return false;
  std::string updated = IniText::WithValue(file.bytes, sectionBytes, keyBytes, valueBytes);
  // The same value written again (an edit box reports every keystroke) costs no disk write,
  // unless the file still has to be closed to other users.
  const bool accessHolds = access == FileAccess::kKeep || file.permissions == 0600;
  if (file.status == FileReadStatus::kOk && updated == file.bytes && accessHolds) return true;
  return AtomicFile::Replace(path, updated, access);
}

bool IniFile::CreateIfMissing(const std::string& path, std::string_view bytes, FileAccess access) {
  std::lock_guard guard(WriteLock());
  return AtomicFile::CreateNew(path, bytes, access);
}

}  // namespace shiliu
