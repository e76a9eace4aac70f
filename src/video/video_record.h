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
  // The quality and codec of a video resolved on Bilibili, as its save names them
  // ("1080P 高清 · AVC"); empty for any other result and not kept in the history.
  std::string streamName{};
  // Who published the work: a Douyin work's author's nickname, a Bilibili video's
  // uploader; empty where the site does not say. Not kept in the history either.
  std::string author{};

  bool isImagePost() const { return !imageUrls.empty(); }
};

}  // namespace shiliu
