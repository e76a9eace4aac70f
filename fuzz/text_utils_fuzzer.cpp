// Runs the text utilities over fuzzed text and markers.
// Input layout: left marker, a NUL byte, right marker, a NUL byte, then the text (missing
// parts are empty). Besides crashes it checks that:
// - UrlDecode and Utf8ToGbk always give valid UTF-8, and Utf8ToGbk agrees with a plain
//   trip through the GBK codec;
// - CleanTitle keeps only ASCII letters and digits and U+4E00..U+9FA5, and is idempotent;
// - TextBetween and TextAfterLast give a piece of the text that starts and ends between
//   characters.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/gbk_codec.h"
#include "text/text_utils.h"
#include "text/utf8_scan.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using fuzz::Check;
using fuzz::TakePart;

// `piece` must be text[start, start + piece.size()) with both ends on character boundaries.
void CheckAlignedPiece(std::string_view text, size_t start, const std::string& piece) {
  Check(start + piece.size() <= text.size());
  Check(text.substr(start, piece.size()) == piece);
  Check(IsCharBoundary(text, start) && IsCharBoundary(text, start + piece.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view left = TakePart(input);
  const std::string_view right = TakePart(input);
  const std::string_view text = input;

  for (bool fromUtf8 : {true, false}) {
    const std::string decoded = UrlDecode(text, fromUtf8);
    Check(IsValidUtf8(decoded));
    Check(decoded.find('\0') == std::string::npos);
  }

  const std::string limited = Utf8ToGbk(text);
  const std::string_view untilZero = text.substr(0, text.find('\0'));
  Check(limited == GbkBytesToUtf8(Utf8ToGbkBytes(untilZero)));

  const std::string title = CleanTitle(text);
  for (size_t pos = 0; pos < title.size();) {
    const Utf8Char c = DecodeUtf8(title, pos);
    const char32_t cp = c.codePoint;
    Check(c.valid && ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') ||
                      (cp >= 'a' && cp <= 'z') || (cp >= 0x4E00 && cp <= 0x9FA5)));
    pos += c.length;
  }
  Check(CleanTitle(title) == title);

  const std::string between = TextBetween(text, left, right);
  const std::string leftMarker = ExpandQuoteMarker(left);
  const size_t leftPos = FindAligned(text, leftMarker);
  if (leftPos != std::string_view::npos) {
    CheckAlignedPiece(text, leftPos + leftMarker.size(), between);
  } else {
    Check(between.empty());
  }

  const std::string after = TextAfterLast(text, left);
  Check(after.size() <= text.size());
  CheckAlignedPiece(text, text.size() - after.size(), after);

  const std::string replaced = ReplacePairs(text, {{std::string(left), std::string(right)}});
  if (left.empty()) Check(replaced == text);
  return 0;
}
