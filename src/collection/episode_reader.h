#pragma once

#include <string>

#include "collection/episode_row.h"

namespace shiliu {

class JsonDocument;

// Episodes of a parsed collection page, entry `index` (0 to 5) of its window
// "mixInfo.data".

// Whether the entry is a complete episode: it has both a play address and a playApi
// address, or it is an image post with pictures. Entries past the collection's end have
// none of them.
bool HasEpisode(const JsonDocument& page, int index);

// The entry as a list row, number left empty: the title is the cleaned description
// ("无题" when there is none), the video address "https:" and the playApi address (or the
// play address when playApi is empty), and the orientation "1" only when the video is
// wider than high. An image post also gets its pictures (the first address of each), the
// image-post marker in front of its title, no video address when it has none, and its
// first picture as cover when it has none.
EpisodeRow ReadEpisode(const JsonDocument& page, int index);

// What tells the entry apart from the other episodes: its work id ("awemeId"), else its
// play address; empty when it has neither.
std::string EpisodeKey(const JsonDocument& page, int index);

}  // namespace shiliu
