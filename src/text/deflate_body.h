#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shiliu {

// The bytes a deflate-compressed body holds. Servers that answer "Content-Encoding:
// deflate" mostly send a raw deflate stream (no zlib header), some a zlib-wrapped one:
// the raw reading is tried first, then the wrapped one. Nothing when neither reads to the
// stream's end.
std::optional<std::string> InflateBody(std::string_view compressed);

}  // namespace shiliu
