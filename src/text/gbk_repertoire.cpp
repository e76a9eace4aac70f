#include "text/gbk_repertoire.h"

#include <string>

#include "text/gbk_codec.h"
#include "text/utf8_scan.h"

namespace shiliu {

const GbkRepertoire& GbkRepertoire::Instance() {
  static const GbkRepertoire table;
  return table;
}

GbkRepertoire::GbkRepertoire() {
  for (char32_t codePoint = 0; codePoint < 0x10000; ++codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;  // never decoded from UTF-8
    const std::string utf8 = EncodeUtf8(codePoint);
    // A character that comes back as another one would be held only approximately; the
    // codec maps none that way, and the round-trip test over the whole plane says so.
    m_holds[codePoint] = GbkBytesToUtf8(Utf8ToGbkBytes(utf8)) == utf8;
  }
}

}  // namespace shiliu
