#include "text/text_utils.h"

#include <chrono>
#include <ctime>

#include "text/gbk_codec.h"
#include "text/gbk_repertoire.h"
#include "text/utf8_scan.h"

namespace shiliu {
namespace {

constexpr std::string_view kQuoteMarker = "#引号";
constexpr auto npos = std::string_view::npos;

bool IsKeptInTitle(const Utf8Char& c) {
  if (!c.valid) return false;
  const char32_t cp = c.codePoint;
  return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
         (cp >= 0x4E00 && cp <= 0x9FA5);
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Replaces every occurrence of `from`, ignoring ASCII case; an empty `from` occurs
// nowhere. Lower-casing ASCII leaves every byte at or above 0x80 alone, so character
// boundaries of the lowered copy are those of the text itself.
std::string ReplaceAllIgnoringCase(std::string_view text, std::string_view from,
                                   std::string_view to) {
  if (from.empty()) return std::string(text);
  const std::string lowered = AsciiLower(text);
  const std::string needle = AsciiLower(from);
  std::string out;
  std::size_t copied = 0;
  for (std::size_t pos = FindAligned(lowered, needle); pos != npos;
       pos = FindAligned(lowered, needle, pos + needle.size())) {
    out.append(text, copied, pos - copied);
    out.append(to);
    copied = pos + needle.size();
  }
  out.append(text, copied);
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes "%XX" escapes byte by byte; stops at a zero byte, escaped or not.
std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t size = text.size();
  for (std::size_t pos = 0; pos < size; ++pos) {
    char c = text[pos];
    if (c == '%' && pos + 2 < size) {
      const int high = HexValue(text[pos + 1]);
      const int low = HexValue(text[pos + 2]);
      if (high >= 0 && low >= 0) {
        c = static_cast<char>(high * 16 + low);
        pos += 2;
      }
    }
    if (c == '\0') break;
    out += c;
  }
  return out;
}

}  // namespace

std::string CleanTitle(std::string_view title) {
  std::string out;
  for (std::size_t pos = 0; pos < title.size();) {
    const Utf8Char c = DecodeUtf8(title, pos);
    if (IsKeptInTitle(c)) out.append(title, pos, c.length);
    pos += c.length;
  }
  return out;
}

std::string ExpandQuoteMarker(std::string_view text) {
  return ReplaceAllIgnoringCase(text, kQuoteMarker, "\"");
}

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
  const std::string leftMarker = ExpandQuoteMarker(left);
  const std::string rightMarker = ExpandQuoteMarker(right);
  const std::size_t leftPos = FindAligned(text, leftMarker);
  if (leftPos == npos) return {};
  const std::size_t start = leftPos + leftMarker.size();
  const std::size_t end = FindAligned(text, rightMarker, start);
  if (end == npos) return {};
  return std::string(text.substr(start, end - start));
}

std::string TextAfterLast(std::string_view text, std::string_view marker) {
  const std::size_t pos = FindLastAligned(text, marker);
  if (pos == npos) return {};
  return std::string(text.substr(pos + marker.size()));
}

std::string ReplacePairs(std::string_view text,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out(text);
  for (const auto& [from, to] : pairs) out = ReplaceAllIgnoringCase(out, from, to);
  return out;
}

std::string UrlDecode(std::string_view text, bool fromUtf8) {
  if (fromUtf8) return Utf8ToGbk(PercentDecode(text));
  return GbkBytesToUtf8(PercentDecode(Utf8ToGbkBytes(text)));
}

std::string Utf8ToGbk(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  const GbkRepertoire& repertoire = GbkRepertoire::Instance();
  std::string out;
  out.reserve(bytes.size());
  // Runs of characters that come back from GBK unchanged are copied in one piece.
  std::size_t copied = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const Utf8Char c = DecodeUtf8(bytes, pos);
    if (c.valid && c.codePoint < 0x10000 && repertoire.holds(c.codePoint)) {
      pos += c.length;
      continue;
    }
    out.append(bytes, copied, pos - copied);
    // One mark per UTF-16 unit outside the plane, as the codec does.
    out += c.valid && c.codePoint >= 0x10000 ? "??" : "?";
    pos += c.length;
    copied = pos;
  }
  out.append(bytes, copied);
  return out;
}

std::string MillisecondStamp() {
  using namespace std::chrono;
  const long long unixMs =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::time_t unixSeconds = static_cast<std::time_t>(unixMs / 1000);
  std::tm local{};
  localtime_r(&unixSeconds, &local);
  // The local wall-clock time read as if it were UTC, counted from 08:00 of 1970-01-01.
  const long long seconds = unixSeconds + local.tm_gmtoff - 8 * 3600;
  // 1000 + ms has four digits; dropping the leading 1 leaves the ms zero-padded to three.
  return std::to_string(seconds) + std::to_string(1000 + unixMs % 1000).substr(1);
}

}  // namespace shiliu
