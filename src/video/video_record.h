#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Orientation of a parsed video, as the players and the history store it.
inline constexpr int kPortrait = 0;
inline constexpr int kLandscape = 1;

// One parsed work: what the result labels show and what one history slot keeps. An image
// post has pictures instead of a video: its video address is empty and its music is the
// background music.
struct VideoRecord {
  std::string title;
  std::string coverUrl;
  std::string videoUrl;
  std::string musicUrl;
  std::string originalLink;
  int orientation = kPortrait;
  std::vector<std::string> imageUrls{};  // the pictures of an image post, in order

  bool isImagePost() const { return !imageUrls.empty(); }
};

}  // namespace shiliu
