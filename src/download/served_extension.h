#pragma once

#include <string>
#include <string_view>

namespace shiliu {

// The file extension (with its dot) for a served media type such as "image/webp";
// fallback when the type is empty or not one of the picture, video and audio types
// that the sites serve.
std::string ExtensionForType(std::string_view contentType, std::string_view fallback);

// path with its extension (from the last "." after the last "/") replaced by extension.
std::string WithExtension(std::string_view path, std::string_view extension);

}  // namespace shiliu
