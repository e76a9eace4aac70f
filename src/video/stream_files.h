#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace shiliu {

// The files a save of two streams downloads beside its other files (base + extension)
// before merging them: base + "." + tag + ".video.m4s" and base + "." + tag + ".audio.m4s",
// where each tag tells the chosen stream from the other streams of the same video
// (StreamTag: quality id and codec). A later save that chooses another stream (a higher
// quality after a login) so writes a file of its own and never continues a file of the
// earlier stream. Without a tag the names are base + ".video.m4s" and ".audio.m4s".

// The extension of a saved audio stream, kept as it is served ("音乐" of a two-stream save).
inline constexpr char kAudioStreamExtension[] = ".m4a";

// The chosen streams' tags; empty when not known.
struct StreamTags {
  std::string video;
  std::string audio;
};

// Tags are cut to this many bytes, so that a stream file's ending fits the room every
// file base leaves (kNameEndingRoom).
inline constexpr std::size_t kMaxStreamTagBytes = 10;

std::string VideoStreamFile(const std::string& base, const std::string& tag);
std::string AudioStreamFile(const std::string& base, const std::string& tag);

// Every stream file of base in its folder, of any tag or none, whole or unfinished (with
// what the download keeps beside an unfinished one), in no particular order.
std::vector<std::string> StreamFilesOf(const std::string& base);

}  // namespace shiliu
