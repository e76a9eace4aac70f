/*
 * Picks a file extension for a served media type by exact lookup in a fixed table, and puts an
 * extension onto a path in place of any it already has.
 */
#include "download/served_extension.h"

#include <utility>

namespace shiliu {
namespace {

constexpr std::pair<std::string_view, std::string_view> kExtensions[] = {
    {"image/jpeg", ".jpg"},      {"image/jpg", ".jpg"},   {"image/pjpeg", ".jpg"},
    {"image/png", ".png"},       {"image/webp", ".webp"}, {"image/gif", ".gif"},
    {"image/avif", ".avif"},     {"image/heic", ".heic"}, {"image/heif", ".heif"},
    {"image/bmp", ".bmp"},       {"video/mp4", ".mp4"},   {"video/webm", ".webm"},
    {"video/quicktime", ".mov"}, {"audio/mpeg", ".mp3"},  {"audio/mp3", ".mp3"},
    {"audio/mp4", ".m4a"},       {"audio/x-m4a", ".m4a"}, {"audio/aac", ".aac"},
};

}  // namespace

std::string ExtensionForType(std::string_view contentType, std::string_view fallback) {
  // The match is exact and case-sensitive, so a type with parameters or in other letter case gets
  // the fallback.
  for (const auto& [type, extension] : kExtensions) {
    if (type == contentType) return std::string(extension);
  }
  return std::string(fallback);
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot counts only after the last slash: "a.b/c" with ".jpg" gives "a.b/c.jpg", while "a/c.png"
  // gives "a/c.jpg".
  const bool hasExtension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  return std::string(hasExtension ? path.substr(0, dot) : path) + std::string(extension);
}

}  // namespace shiliu
