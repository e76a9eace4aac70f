// Reads fuzzed bytes as the first bytes of a downloaded cover. The core copy the fuzzers
// link is built with the standard library's assertions, so an index past the bytes ends
// the run as well as any crash. Besides that it checks that:
// - a size is whole or none: width and height are both positive or both 0;
// - the orientation follows the size read;
// - reading more bytes never changes a size that a shorter start of them already gave,
//   as the reader looks at the header alone.

#include <cstdint>
#include <string>

#include "video/image_size.h"
#include "video/video_record.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using fuzz::Check;

void CheckSize(const std::string& bytes) {
  const int width = ImageWidth(bytes);
  const int height = ImageHeight(bytes);
  Check(width >= 0 && height >= 0 && (width > 0) == (height > 0));
  Check(CoverOrientation(bytes) == (width > height ? kLandscape : kPortrait));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckSize(bytes);
  const int width = ImageWidth(bytes);
  const int height = ImageHeight(bytes);
  // Every start of the bytes: one that gives a size gives the size of the whole.
  for (size_t length = 0; length < size; ++length) {
    const std::string start = bytes.substr(0, length);
    const int startWidth = ImageWidth(start);
    if (startWidth > 0) {
      Check(startWidth == width && ImageHeight(start) == height);
      break;
    }
  }
  return 0;
}
