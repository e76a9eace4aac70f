#include "download/download_record.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

#include "download/partial_file.h"

namespace shiliu {
namespace {

// One lock for every record: lines are appended whole and never interleave.
std::mutex g_recordMutex;

// A field must not break the line format; ids, kinds and cleaned names never hold these.
bool Fits(const std::string& field) {
  return !field.empty() && field.find_first_of("\t\r\n") == std::string::npos;
}

std::string Line(const std::string& workId, const std::string& kind, const std::string& name) {
  return workId + "\t" + kind + "\t" + name;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

// The file is there, whole or as the partial file a download continues.
bool FileOrPartExists(const std::string& path) {
  return FileExists(path) || FileExists(PartPathOf(path));
}

}  // namespace

DownloadRecord::DownloadRecord(std::string folder) : m_folder(std::move(folder)) {}

std::optional<std::string> DownloadRecord::find(const std::string& workId,
                                                const std::string& kind) const {
  if (!Fits(workId) || !Fits(kind)) return std::nullopt;
  const std::string prefix = workId + "\t" + kind + "\t";
  std::optional<std::string> found;
  std::lock_guard lock(g_recordMutex);
  std::ifstream in(std::filesystem::u8path(m_folder + kFileName));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with(prefix)) continue;
    const std::string name = line.substr(prefix.size());
    // A name that could lead out of the folder is not ours, nor the record's own, nor one
    // that no file can have: the zero bytes a write cut short can leave would end the
    // name early on disk.
    if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string::npos ||
        name == "." || name == ".." || name == kFileName) {
      continue;
    }
    if (FileOrPartExists(m_folder + name)) found = name;
  }
  return found;
}

bool DownloadRecord::add(const std::string& workId, const std::string& kind,
                         const std::string& fileName) {
  if (!Fits(workId) || !Fits(kind) || !Fits(fileName)) return false;
  const std::string line = Line(workId, kind, fileName);
  std::lock_guard lock(g_recordMutex);
  const auto path = std::filesystem::u8path(m_folder + kFileName);
  // A last line that lost its line break (a write cut short, an edit by hand) gets one
  // first, so that it and the new line stay two.
  bool endsWithLineBreak = true;
  {
    std::ifstream in(path);
    std::string existing;
    while (std::getline(in, existing)) {
      if (existing == line) return true;
      endsWithLineBreak = !in.eof();
    }
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << (endsWithLineBreak ? "" : "\n") << line << "\n";
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace shiliu
