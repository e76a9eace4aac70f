#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bilibili/bili_error.h"

namespace shiliu {

// One CC subtitle of a video part, as the player answer lists it.
struct SubtitleTrack {
  std::string language;  // "lan": "zh-CN", "en-US", "ai-zh" (made by the site, login only)
  std::string url;       // the subtitle's JSON, made an https address
};

// The subtitles the player answer (x/player/wbi/v2) lists under data.subtitle.subtitles.
// Guests get an empty list; the answer then tells with data.need_login_subtitle whether
// a login would show some.
struct SubtitleList {
  std::vector<SubtitleTrack> tracks;
  bool needLogin = false;
};

// Reads a player answer (UTF-8 JSON): a "code" other than 0 gives its error kind. A
// track without language or address is left out; a protocol-relative address
// ("//host/…") gets "https:".
BiliResult<SubtitleList> ReadSubtitleList(std::string_view body);

// `seconds` as an SRT time, "HH:MM:SS,mmm", rounded to the millisecond; below zero
// counts as zero, and beyond 10^7 seconds (later than any video runs) as 10^7.
std::string SrtTime(double seconds);

// A subtitle's JSON (its "body" array of {"from", "to", "content"}, times in seconds) as
// an SRT file (UTF-8): cues numbered from 1 in the order given. An item without "from"
// starts at 0; one without content is left out. Line breaks in a content are written as
// "\n" and its blank lines left out, so that no content ends its cue early. Nothing when the text is not a subtitle
// (not JSON, or no "body" array).
std::optional<std::string> SubtitleSrt(std::string_view json);

}  // namespace shiliu
