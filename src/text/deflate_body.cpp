#include "text/deflate_body.h"

#include <zlib.h>

namespace shiliu {
namespace {

constexpr int kRawWindowBits = -15;     // raw deflate, 32 KiB window
constexpr int kWrappedWindowBits = 15;  // zlib header and checksum

std::optional<std::string> Inflate(std::string_view compressed, int windowBits) {
  z_stream stream{};
  if (inflateInit2(&stream, windowBits) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  char buffer[64 * 1024];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof buffer - stream.avail_out;
    if (produced > kMaxInflatedBytes - out.size()) {
      status = Z_MEM_ERROR;  // over the limit: refused before it is kept
      break;
    }
    out.append(buffer, produced);
    // Input used up before the stream's end: the body was cut short.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_BUF_ERROR;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> InflateBody(std::string_view compressed) {
  if (std::optional<std::string> raw = Inflate(compressed, kRawWindowBits)) return raw;
  return Inflate(compressed, kWrappedWindowBits);
}

}  // namespace shiliu
