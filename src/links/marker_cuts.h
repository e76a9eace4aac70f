#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "links/douyin_link.h"

namespace shiliu {

// One identifier cut on the answer to a share link (read without following its redirect):
// the identifier is the text between the two markers, and the cut says what it names.
struct MarkerCut {
  std::string_view left;
  std::string_view right;
  LinkKind kind;
};

// The single-video window's cuts, in the order they are tried: a video's redirect, a
// collection's redirect, and the URL-encoded video path inside a page.
inline constexpr std::array<MarkerCut, 3> kVideoWindowCuts{{
    {"video/", "/?region", LinkKind::kWork},
    {"detail/", "/?schema", LinkKind::kCollection},
    {"video%2F", "%22%2C%22app", LinkKind::kWork},
}};

// The collection window's one cut: a collection's redirect.
inline constexpr std::array<MarkerCut, 1> kCollectionWindowCuts{{
    {"detail/", "/?schema", LinkKind::kCollection},
}};

// The first cut, in order, that finds a non-empty identifier in the answer; the link it
// gives is marked byMarkerCut. Nothing when none does (also for an empty answer).
std::optional<DouyinLink> CutMarkers(std::string_view answer, std::span<const MarkerCut> cuts);

}  // namespace shiliu
