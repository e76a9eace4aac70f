// Reads fuzzed bytes as a danmaku answer: inflated as the body dm/list.so sends, read as
// its XML and laid out as ASS; the parts after the first NUL byte are comments made
// directly, with any time, mode, size, colour and text. Besides crashes it checks that:
// - inflating never gives more than the inflated-size limit, and what this process
//   deflates, raw or zlib-wrapped, inflates back the same;
// - the ASS file has its header, then one Dialogue line per event and nothing else: no
//   text breaks out of its line, no control character is written, no brace or backslash
//   of a comment's text opens an override tag;
// - events are fewer than the comments, in the order of their times, each ending after
//   it starts.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bilibili/danmaku_ass.h"
#include "bilibili/danmaku_xml.h"
#include "text/deflate_body.h"

#include "fuzz_input.h"
#include "support/deflate_bytes.h"

namespace {

using namespace shiliu;
using fuzz::Check;
using fuzz::TakePart;

void CheckInflate(std::string_view bytes) {
  const std::optional<std::string> inflated = InflateBody(bytes);
  if (inflated) Check(inflated->size() <= kMaxInflatedBytes);
  for (int windowBits : {-15, 15}) Check(InflateBody(test::DeflateBytes(std::string(bytes), windowBits, 1)) == bytes);
}

// A comment from one part: mode, size (4 bytes), time in tenths of a second (3 bytes),
// colour (3 bytes), then its text. Short parts give no comment.
std::optional<Danmaku> CommentOf(std::string_view part) {
  constexpr size_t kFixed = 11;
  if (part.size() < kFixed) return std::nullopt;
  const auto byte = [&](size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(part[at])); };
  Danmaku comment;
  comment.mode = static_cast<int>(byte(0) % 10);
  std::uint32_t size = byte(1) | byte(2) << 8 | byte(3) << 16 | byte(4) << 24;
  std::memcpy(&comment.size, &size, sizeof size);
  comment.seconds = (byte(5) | byte(6) << 8 | byte(7) << 16) / 10.0;
  comment.colour = byte(8) | byte(9) << 8 | byte(10) << 16;
  comment.text = std::string(part.substr(kFixed));
  return comment;
}

// "H:MM:SS.cc" as hundredths of a second; -1 when it is not such a time.
long long AssCentis(std::string_view time) {
  const size_t colon = time.find(':');
  if (colon == 0 || colon == std::string_view::npos || time.size() != colon + 9) return -1;
  const std::string_view rest = time.substr(colon);
  if (rest[0] != ':' || rest[3] != ':' || rest[6] != '.') return -1;
  long long hours = 0;
  for (char c : time.substr(0, colon)) {
    if (c < '0' || c > '9' || hours > 1'000'000'000) return -1;
    hours = hours * 10 + (c - '0');
  }
  long long parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    const char high = rest[1 + 3 * i];
    const char low = rest[2 + 3 * i];
    if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
    parts[i] = (high - '0') * 10 + (low - '0');
  }
  if (parts[0] > 59 || parts[1] > 59) return -1;
  return ((hours * 60 + parts[0]) * 60 + parts[1]) * 100 + parts[2];
}

// The text after the override block: a backslash only as the escape of a brace, of a
// backslash (followed by a zero-width space) or as a line break "\N".
void CheckEventText(std::string_view text) {
  constexpr std::string_view kZeroWidthSpace = "\u200b";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    Check(c != '{' && c != '}');
    if (c != '\\') continue;
    Check(i + 1 < text.size());
    const char next = text[i + 1];
    if (next == '{' || next == '}' || next == 'N') {
      ++i;
    } else {
      Check(text.substr(i + 1, kZeroWidthSpace.size()) == kZeroWidthSpace);
    }
  }
}

void CheckAss(const std::string& ass, size_t commentCount) {
  constexpr std::string_view kEventsFormat =
      "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
      "Text\n";
  Check(ass.starts_with("[Script Info]\n"));
  const size_t events = ass.find(kEventsFormat);
  Check(events != std::string::npos);
  std::string_view rest = std::string_view(ass).substr(events + kEventsFormat.size());
  size_t count = 0;
  long long lastStart = 0;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    Check(end != std::string_view::npos);
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    for (char c : line) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    constexpr std::string_view kPrefix = "Dialogue: 1,";
    Check(line.starts_with(kPrefix));
    const std::string_view times = line.substr(kPrefix.size());
    const size_t comma = times.find(',');
    Check(comma != std::string_view::npos);
    const size_t comma2 = times.find(',', comma + 1);
    Check(comma2 != std::string_view::npos);
    const long long start = AssCentis(times.substr(0, comma));
    const long long finish = AssCentis(times.substr(comma + 1, comma2 - comma - 1));
    Check(start >= lastStart && finish > start);
    lastStart = start;
    const std::string_view fields = times.substr(comma2);
    Check(fields.starts_with(",Danmaku,,0,0,0,,{\\"));
    const size_t close = fields.find('}');
    Check(close != std::string_view::npos);
    CheckEventText(fields.substr(close + 1));
    ++count;
  }
  Check(count <= commentCount);
}

void CheckLayout(const std::vector<Danmaku>& comments) {
  CheckAss(DanmakuAss(comments), comments.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckInflate(input);
  if (const std::optional<std::string> inflated = InflateBody(input)) {
    CheckLayout(ReadDanmakuXml(*inflated));
  }

  const std::string_view xml = TakePart(input);
  CheckLayout(ReadDanmakuXml(xml));

  std::vector<Danmaku> comments;
  while (!input.empty()) {
    if (std::optional<Danmaku> comment = CommentOf(TakePart(input))) {
      comments.push_back(std::move(*comment));
    }
  }
  CheckLayout(comments);
  return 0;
}
