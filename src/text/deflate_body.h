#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace shiliu {

// The most bytes a body may inflate to: a danmaku document is a few megabytes at most,
// and a small hostile body must not inflate into all of memory.
inline constexpr std::size_t kMaxInflatedBytes = 64 * 1024 * 1024;

// The bytes a deflate-compressed body holds. Servers that answer "Content-Encoding:
// deflate" mostly send a raw deflate stream (no zlib header), some a zlib-wrapped one:
// the raw reading is tried first, then the wrapped one. Nothing when neither reads to the
// stream's end, or when the stream holds more than kMaxInflatedBytes.
std::optional<std::string> InflateBody(std::string_view compressed);

}  // namespace shiliu
