#pragma once

#include <string>

namespace shiliu {

// Pixel width of an image held in memory (JPEG, PNG, WebP, GIF and the other formats the
// image plugins know); 0 when the bytes cannot be decoded.
int ImageWidth(const std::string& bytes);

// Pixel height of an image held in memory; 0 when the bytes cannot be decoded.
int ImageHeight(const std::string& bytes);

// Orientation of a video judged by its cover picture: landscape only when the picture is
// wider than high, so a square or undecodable cover counts as portrait.
int CoverOrientation(const std::string& coverBytes);

}  // namespace shiliu
