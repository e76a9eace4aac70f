// The entry of the merge module: the program loads this library on its first merge, so
// that the FFmpeg libraries stay out of its start.
#include <cstring>
#include <string>

#include "media/libav/stream_remux.h"
#include "media/remux_entry.h"

namespace {

// Copies `text` into `buffer`, cut before a character that does not fit whole.
void CopyError(const std::string& text, char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return;
  std::size_t length = text.size() < size ? text.size() : size - 1;
  // A UTF-8 continuation byte (10xxxxxx) at the cut means the cut splits a character.
  while (length > 0 && length < text.size() &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    --length;
  }
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int shiliu_remux_to_mp4(
    const char* video, const char* audio, const char* out, char* error, std::size_t errorSize) {
  const std::string failure = shiliu::RemuxToMp4(video, audio, out);
  CopyError(failure, error, errorSize);
  return failure.empty() ? 1 : 0;
}
