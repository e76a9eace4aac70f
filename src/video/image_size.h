#pragma once

#include <string>

namespace shiliu {

// Pixel width of an image held in memory, read from its header bytes (PNG, JPEG, GIF,
// WebP in its VP8, VP8L and VP8X forms, BMP); 0 when the bytes are none of these or are
// cut before the size. Only the header is read: the picture itself is not decoded.
int ImageWidth(const std::string& bytes);

// Pixel height of an image held in memory, read the same way; 0 when unknown.
int ImageHeight(const std::string& bytes);

// Orientation of a video judged by its cover picture: landscape only when the picture is
// wider than high, so a square or unreadable cover counts as portrait.
int CoverOrientation(const std::string& coverBytes);

}  // namespace shiliu
