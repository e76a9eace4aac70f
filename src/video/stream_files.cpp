/*
 * Names the temporary video and audio stream files of a two-stream save, and finds every such file
 * of a base in its folder: any tag or none, and unfinished files with their side files. The
 * static_assert ties the longest name this can produce to the room every file base leaves.
 */
#include "video/stream_files.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/download_names.h"
#include "download/partial_file.h"

namespace shiliu {
namespace {

constexpr std::string_view kVideoStreamEnding = ".video.m4s";
constexpr std::string_view kAudioStreamEnding = ".audio.m4s";

// The longest name a download gives a stream file: its ".part.meta", beside the
// unfinished ".part".
static_assert(1 + kMaxStreamTagBytes + kVideoStreamEnding.size() +
                      std::string_view(kPartFactsSuffix).size() <=
                  kNameEndingRoom,
              "a stream file's name must fit beside the longest file base");

std::string StreamFile(const std::string& base, const std::string& tag, std::string_view ending) {
  std::string name = base;
  // Example: base "a" with tag "80-avc" gives "a.80-avc.video.m4s". An empty tag adds no dot.
  if (!tag.empty()) name += "." + tag.substr(0, kMaxStreamTagBytes);
  return name += ending;
}

// Digits, lowercase letters and '-' are the only characters IsStreamFileOf accepts in a tag.
bool IsTagCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-'; }

// Whether `name` is "<stem>[.<tag>].video.m4s" or the audio one, whole or unfinished.
bool IsStreamFileOf(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem)) return false;
  std::string_view rest = name.substr(stem.size());
  for (std::string_view ending : {kVideoStreamEnding, kAudioStreamEnding}) {
    // Takes the first occurrence of the ending. Example with stem "a": "a.80.video.m4s.part" gives
    // tag ".80" and after ".part", which matches.
    const std::size_t at = rest.find(ending);
    if (at == std::string_view::npos) continue;
    const std::string_view tag = rest.substr(0, at);
    const std::string_view after = rest.substr(at + ending.size());
    // The size check rejects a lone "." as a tag.
    const bool tagFits = tag.empty() || (tag.size() > 1 && tag.front() == '.' &&
                                         std::all_of(tag.begin() + 1, tag.end(), IsTagCharacter));
    // An unfinished one is "<name>.part", with "<name>.part.meta" beside it.
    if (tagFits && (after.empty() || after == kPartSuffix || after == kPartFactsSuffix)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string VideoStreamFile(const std::string& base, const std::string& tag) {
  return StreamFile(base, tag, kVideoStreamEnding);
}

std::string AudioStreamFile(const std::string& base, const std::string& tag) {
  return StreamFile(base, tag, kAudioStreamEnding);
}

std::vector<std::string> StreamFilesOf(const std::string& base) {
  namespace fs = std::filesystem;
  const fs::path basePath = fs::u8path(base);
  // Matching uses file names only, against the last component of base.
  const std::string stem = basePath.filename().string();
  std::vector<std::string> files;
  std::error_code error;
  // An error opening or advancing the folder ends the scan quietly, so a missing folder gives an
  // empty list.
  for (fs::directory_iterator entry(basePath.parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    if (IsStreamFileOf(entry->path().filename().string(), stem)) {
      files.push_back(entry->path().string());
    }
  }
  return files;
}

}  // namespace shiliu
