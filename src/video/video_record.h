#pragma once

#include <string>

namespace shiliu {

// Orientation of a parsed video, as the players and the history store it.
inline constexpr int kPortrait = 0;
inline constexpr int kLandscape = 1;

// One parsed video: what the result labels show and what one history slot keeps.
struct VideoRecord {
  std::string title;
  std::string coverUrl;
  std::string videoUrl;
  std::string musicUrl;
  std::string originalLink;
  int orientation = kPortrait;
};

}  // namespace shiliu
