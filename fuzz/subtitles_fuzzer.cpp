// Reads fuzzed text as a Bilibili player answer listing subtitles and as a subtitle's
// JSON. Besides crashes it checks that:
// - a list read as a success has tracks with a language and an address that is not
//   protocol-relative;
// - an SRT file is a run of cues, each its number (from 1), a "HH:MM:SS,mmm --> ..." line
//   of times in range, then text lines that are not blank, then a blank line; one cue per
//   item of the body with content, so no content adds or breaks a cue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bilibili/bili_answer.h"
#include "bilibili/bili_subtitles.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using fuzz::Check;

void CheckList(std::string_view body) {
  const BiliResult<SubtitleList> list = ReadSubtitleList(body);
  if (!list.ok()) return;
  for (const SubtitleTrack& track : list.value.tracks) {
    Check(!track.language.empty() && !track.url.empty() && !track.url.starts_with("//"));
  }
}

bool IsSrtTime(std::string_view time) {
  if (time.size() < 12) return false;
  const size_t hours = time.size() - 10;
  for (size_t i = 0; i < time.size(); ++i) {
    const char c = time[i];
    const size_t after = i - hours;
    const bool digit = c >= '0' && c <= '9';
    if (i < hours ? !digit : after == 0 || after == 3 ? c != ':' : after == 6 ? c != ',' : !digit)
      return false;
  }
  return time[hours + 1] <= '5' && time[hours + 4] <= '5';
}

// The number of cues, each checked; -1 when the text is not a run of cues.
int CueCount(std::string_view srt) {
  int count = 0;
  while (!srt.empty()) {
    const size_t end = srt.find("\n\n");
    if (end == std::string_view::npos) return -1;
    std::string_view cue = srt.substr(0, end + 1);
    srt.remove_prefix(end + 2);
    const size_t numberEnd = cue.find('\n');
    if (cue.substr(0, numberEnd) != std::to_string(++count)) return -1;
    cue.remove_prefix(numberEnd + 1);
    const size_t timesEnd = cue.find('\n');
    const std::string_view times = cue.substr(0, timesEnd);
    const size_t arrow = times.find(" --> ");
    if (arrow == std::string_view::npos || !IsSrtTime(times.substr(0, arrow)) ||
        !IsSrtTime(times.substr(arrow + 5))) {
      return -1;
    }
    cue.remove_prefix(timesEnd + 1);
    if (cue.empty()) return -1;  // no text
    for (size_t line = 0; line < cue.size();) {
      const size_t lineEnd = cue.find('\n', line);
      if (lineEnd == line || cue.substr(line, lineEnd - line).find('\r') != std::string_view::npos)
        return -1;
      line = lineEnd + 1;
    }
  }
  return count;
}

void CheckSrt(std::string_view json) {
  const std::optional<std::string> srt = SubtitleSrt(json);
  if (!srt) return;
  int items = 0;
  const nlohmann::json subtitle = ParseBiliAnswer(json);
  for (const nlohmann::json& item : ArrayMember(subtitle, "body")) {
    const std::string content = TextMember(item, "content");
    if (content.find_first_not_of(" \t\r\n") != std::string::npos) ++items;
  }
  Check(CueCount(*srt) == items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  CheckList(body);
  CheckSrt(body);
  return 0;
}
