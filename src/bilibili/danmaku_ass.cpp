#include "bilibili/danmaku_ass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "text/utf8_scan.h"

namespace shiliu {
namespace {

constexpr int kStageWidth = 1920;
constexpr int kStageHeight = 1080;
constexpr int kBaseFontPx = 40;  // the height of a comment of size 25
constexpr int kNormalSize = 25;
constexpr int kRowPx = kBaseFontPx;
constexpr int kRows = kStageHeight / kRowPx;
constexpr double kScrollSeconds = 8;
constexpr double kFixedSeconds = 4;
constexpr std::uint32_t kWhite = 0xFFFFFF;

enum class Track { kScroll, kTop, kBottom };

std::optional<Track> TrackOf(int mode) {
  switch (mode) {
    case 1:
    case 2:
    case 3:
    case 6:
      return Track::kScroll;
    case 4:
      return Track::kBottom;
    case 5:
      return Track::kTop;
    default:
      return std::nullopt;
  }
}

// The text height of a comment of `size`; a comment higher than the stage fits no rows
// and is dropped, so any larger size is taken as just over the stage.
int FontPx(int size) {
  const long long px = (static_cast<long long>(size) * kBaseFontPx + kNormalSize / 2) / kNormalSize;
  return static_cast<int>(std::clamp<long long>(px, 1, kStageHeight + 1));
}

// The widest a comment is taken to be: far beyond the stage, and small enough that sums
// with the stage width stay in range.
constexpr double kMostTextWidth = 1 << 30;

// How wide the text shows, a little generously so that neighbours never touch: ASCII
// characters at 0.6 of the height, all others (CJK, kana, symbols) a full height.
int TextWidth(const std::string& text, int fontPx) {
  double width = 0;
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    width += c.valid && c.codePoint < 0x80 ? 0.6 * fontPx : fontPx;
    pos += c.length;
  }
  return static_cast<int>(std::ceil(std::min(width, kMostTextWidth)));
}

// Where a shown comment is on its row, as much as the next comment needs to know.
struct Occupant {
  double start = -1;   // -1: the row is free
  double entered = 0;  // its tail has crossed the right edge (scrolling)
  double end = 0;      // it is gone
};

// A scrolling comment of width `width` starting at `start` may follow `before` on a row
// when `before` has wholly entered the stage by then and its tail leaves the left edge
// no later than the new comment's head reaches it.
bool ScrollFits(const Occupant& before, double start, int width) {
  if (before.start < 0) return true;
  const double headAtLeftEdge = start + kScrollSeconds * kStageWidth / (kStageWidth + width);
  return start >= before.entered && headAtLeftEdge >= before.end;
}

// The rows of one track.
class Rows {
 public:
  // The first row of `count` free ones for a comment shown from `start`, or -1.
  int place(Track track, double start, int width, int count) const {
    for (int first = 0; first + count <= kRows; ++first) {
      bool fits = true;
      for (int row = first; row < first + count && fits; ++row) {
        fits = track == Track::kScroll ? ScrollFits(m_rows[row], start, width)
                                       : m_rows[row].start < 0 || start >= m_rows[row].end;
      }
      if (fits) return first;
    }
    return -1;
  }

  void take(int first, int count, const Occupant& occupant) {
    for (int row = first; row < first + count; ++row) m_rows[row] = occupant;
  }

 private:
  Occupant m_rows[kRows];
};

std::string AssTime(double seconds) {
  const long long centis = std::llround(seconds * 100);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%02lld", centis / 360000, centis / 6000 % 60,
                centis / 100 % 60, centis % 100);
  return text;
}

// `text` as an event's text: override braces and backslashes shown as they are, line
// breaks as ASS line breaks, a tab as a space and other control characters left out, as
// a player would show none of them and a NUL would end the file for some readers.
std::string AssText(const std::string& text) {
  std::string escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '}') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\\') {
      escaped += "\\\u200b";  // a zero-width space keeps it from starting a tag
    } else if (c == '\n') {
      escaped += "\\N";
    } else if (c == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') escaped += "\\N";
    } else if (c == '\t') {
      escaped += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
      escaped += c;
    }
  }
  return escaped;
}

std::string ColourTags(std::uint32_t rgb) {
  if (rgb == kWhite) return {};
  char text[48];
  std::snprintf(text, sizeof text, "\\c&H%02X%02X%02X&", rgb & 0xFF, (rgb >> 8) & 0xFF,
                (rgb >> 16) & 0xFF);
  std::string tags = text;
  if (rgb == 0) tags += "\\3c&HFFFFFF&";  // black text gets a white outline
  return tags;
}

constexpr char kHeader[] =
    "[Script Info]\n"
    "ScriptType: v4.00+\n"
    "PlayResX: 1920\n"
    "PlayResY: 1080\n"
    "WrapStyle: 2\n"
    "ScaledBorderAndShadow: yes\n"
    "\n"
    "[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
    "Style: Danmaku,sans-serif,40,&H33FFFFFF,&H33FFFFFF,&H33000000,&H33000000,0,0,0,0,100,100,"
    "0,0,1,1.5,0,7,0,0,0,1\n"
    "\n"
    "[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

}  // namespace

std::string DanmakuAss(std::vector<Danmaku> comments) {
  std::stable_sort(comments.begin(), comments.end(),
                   [](const Danmaku& a, const Danmaku& b) { return a.seconds < b.seconds; });
  Rows scroll, top, bottom;
  std::string ass = kHeader;
  for (const Danmaku& comment : comments) {
    const std::optional<Track> track = TrackOf(comment.mode);
    if (!track) continue;
    const int fontPx = FontPx(comment.size);
    const int width = TextWidth(comment.text, fontPx);
    const int rowCount = (fontPx + kRowPx - 1) / kRowPx;
    Rows& rows = *track == Track::kScroll ? scroll : *track == Track::kTop ? top : bottom;
    const int first = rows.place(*track, comment.seconds, width, rowCount);
    if (first < 0) continue;  // no room: dropped rather than drawn over another

    const double start = comment.seconds;
    std::string position;
    double end = start + kFixedSeconds;
    if (*track == Track::kScroll) {
      end = start + kScrollSeconds;
      const double entered = start + kScrollSeconds * width / (kStageWidth + width);
      rows.take(first, rowCount, {start, entered, end});
      const int y = first * kRowPx;
      position = "\\move(" + std::to_string(kStageWidth) + "," + std::to_string(y) + "," +
                 std::to_string(-width) + "," + std::to_string(y) + ")";
    } else {
      rows.take(first, rowCount, {start, start, end});
      position = *track == Track::kTop ? "\\an8\\pos(" + std::to_string(kStageWidth / 2) + "," +
                                             std::to_string(first * kRowPx) + ")"
                                       : "\\an2\\pos(" + std::to_string(kStageWidth / 2) + "," +
                                             std::to_string(kStageHeight - first * kRowPx) + ")";
    }
    const std::string size = fontPx == kBaseFontPx ? "" : "\\fs" + std::to_string(fontPx);
    ass += "Dialogue: 1," + AssTime(start) + "," + AssTime(end) + ",Danmaku,,0,0,0,,{" + position +
           size + ColourTags(comment.colour) + "}" + AssText(comment.text) + "\n";
  }
  return ass;
}

}  // namespace shiliu
