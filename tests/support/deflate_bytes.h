#pragma once

#include <string>

namespace shiliu::test {

// `bytes` compressed whole with zlib's deflate: `windowBits` -15 gives a raw stream (as
// Bilibili's danmaku answer), 15 a zlib-wrapped one, 31 a gzip one (as a server's
// compressed body); `level` is zlib's 1 (fastest) to 9 (smallest).
std::string DeflateBytes(const std::string& bytes, int windowBits, int level = 9);

}  // namespace shiliu::test
