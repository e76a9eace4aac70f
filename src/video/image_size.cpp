#include "video/image_size.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "video/video_record.h"

namespace shiliu {

namespace {

struct PixelSize {
  std::int64_t width = 0;
  std::int64_t height = 0;

  bool known() const {
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    return width > 0 && height > 0 && width <= kMost && height <= kMost;
  }
};

// Reads little- and big-endian numbers of `count` bytes at `at`; callers check the length.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

bool StartsWith(std::string_view bytes, std::string_view prefix, std::size_t at = 0) {
  return bytes.size() >= at + prefix.size() && bytes.substr(at, prefix.size()) == prefix;
}

// The signature, then the IHDR chunk, the first of every PNG: width and height.
PixelSize PngSize(std::string_view bytes) {
  if (bytes.size() < 24 || !StartsWith(bytes, "IHDR", 12)) return {};
  return {BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// The logical screen after "GIF87a" / "GIF89a".
PixelSize GifSize(std::string_view bytes) {
  if (bytes.size() < 10) return {};
  return {LittleEndian(bytes, 6, 2), LittleEndian(bytes, 8, 2)};
}

// The bitmap header after the 14-byte file header: the old 12-byte header holds 16-bit
// sizes, every later one 32-bit sizes, with a negative height for a top-down picture.
PixelSize BmpSize(std::string_view bytes) {
  if (bytes.size() < 18) return {};
  const std::uint32_t headerSize = LittleEndian(bytes, 14, 4);
  if (headerSize == 12) {
    if (bytes.size() < 22) return {};
    return {LittleEndian(bytes, 18, 2), LittleEndian(bytes, 20, 2)};
  }
  if (bytes.size() < 26) return {};
  const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
  return {static_cast<std::int32_t>(LittleEndian(bytes, 18, 4)),
          height < 0 ? -static_cast<std::int64_t>(height) : height};
}

// The first chunk after "RIFF" <size> "WEBP": a lossy frame (VP8), a lossless one (VP8L)
// or the extended header with the canvas size (VP8X).
PixelSize WebpSize(std::string_view bytes) {
  if (StartsWith(bytes, "VP8 ", 12)) {
    // Frame tag (3 bytes), start code 9D 01 2A, then 14-bit width and height.
    if (bytes.size() < 30 || !StartsWith(bytes, "\x9d\x01\x2a", 23)) return {};
    return {LittleEndian(bytes, 26, 2) & 0x3fff, LittleEndian(bytes, 28, 2) & 0x3fff};
  }
  if (StartsWith(bytes, "VP8L", 12)) {
    // Signature byte 2F, then width - 1 and height - 1 in 14 bits each.
    if (bytes.size() < 25 || static_cast<unsigned char>(bytes[20]) != 0x2f) return {};
    const std::uint32_t bits = LittleEndian(bytes, 21, 4);
    return {(bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1};
  }
  if (StartsWith(bytes, "VP8X", 12)) {
    // Flags and reserved bytes, then canvas width - 1 and height - 1 in 24 bits each.
    if (bytes.size() < 30) return {};
    return {LittleEndian(bytes, 24, 3) + 1, LittleEndian(bytes, 27, 3) + 1};
  }
  return {};
}

// Start-of-frame markers: baseline, extended, progressive and lossless, Huffman or
// arithmetic coded (C4 defines Huffman tables, C8 is reserved, CC defines arithmetic
// conditioning).
bool IsStartOfFrame(unsigned char marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The markers after SOI up to the first start of frame, which holds height then width.
// The scan starting before any frame means the size is not in the header.
PixelSize JpegSize(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xff) return {};
    unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xff) {  // a fill byte before the marker
      ++at;
      continue;
    }
    at += 2;
    // Markers that stand alone, without a length.
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;
    if (marker == 0xd9 || marker == 0xda || at + 2 > bytes.size()) return {};
    const std::uint32_t length = BigEndian(bytes, at, 2);
    if (length < 2) return {};
    if (IsStartOfFrame(marker)) {
      if (length < 7 || at + 7 > bytes.size()) return {};
      return {BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2)};
    }
    at += length;
  }
  return {};
}

PixelSize ImageSize(std::string_view bytes) {
  PixelSize size;
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
    size = PngSize(bytes);
  } else if (StartsWith(bytes, "\xff\xd8")) {
    size = JpegSize(bytes);
  } else if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
    size = GifSize(bytes);
  } else if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WEBP", 8)) {
    size = WebpSize(bytes);
  } else if (StartsWith(bytes, "BM")) {
    size = BmpSize(bytes);
  }
  return size.known() ? size : PixelSize{};
}

}  // namespace

int ImageWidth(const std::string& bytes) { return static_cast<int>(ImageSize(bytes).width); }

int ImageHeight(const std::string& bytes) { return static_cast<int>(ImageSize(bytes).height); }

int CoverOrientation(const std::string& coverBytes) {
  const PixelSize size = ImageSize(coverBytes);
  return size.width > size.height ? kLandscape : kPortrait;
}

}  // namespace shiliu
