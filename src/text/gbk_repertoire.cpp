#include "text/gbk_repertoire.h"

#include <string>

#include "text/gbk_codec.h"
#include "text/utf8_scan.h"

namespace shiliu {
namespace {

// A character that comes back as another one would be held only approximately; the codec
// maps none that way, and the round-trip test over the whole plane says so.
bool SurvivesGbk(char32_t codePoint) {
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;  // never decoded from UTF-8
  const std::string utf8 = EncodeUtf8(codePoint);
  return GbkBytesToUtf8(Utf8ToGbkBytes(utf8)) == utf8;
}

}  // namespace

const GbkRepertoire& GbkRepertoire::Instance() {
  static const GbkRepertoire table;
  return table;
}

bool GbkRepertoire::holds(char32_t codePoint) const {
  std::atomic<std::uint8_t>& state = m_state[codePoint];
  std::uint8_t known = state.load(std::memory_order_relaxed);
  if (known == kUnknown) {
    known = SurvivesGbk(codePoint) ? kHeld : kNotHeld;
    state.store(known, std::memory_order_relaxed);
  }
  return known == kHeld;
}

}  // namespace shiliu
