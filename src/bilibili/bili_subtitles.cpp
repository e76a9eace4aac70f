#include "bilibili/bili_subtitles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bilibili/bili_answer.h"

namespace shiliu {
namespace {

double SecondsMember(const nlohmann::json& item, const char* name) {
  const auto member = item.find(name);
  return member != item.end() && member->is_number() ? member->get<double>() : 0.0;
}

// A subtitle's content as the text lines of one cue: every line break ("\r\n", "\r" or
// "\n") made "\n" and blank lines left out, since a blank line ends a cue in SRT and the
// rest would be read as cues of its own.
std::string CueText(std::string_view content) {
  std::string text;
  while (!content.empty()) {
    const size_t end = content.find_first_of("\r\n");
    const std::string_view line = content.substr(0, end);
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    if (end == std::string_view::npos) break;
    content.remove_prefix(end + 1);
  }
  return text;
}

}  // namespace

BiliResult<SubtitleList> ReadSubtitleList(std::string_view body) {
  BiliResult<SubtitleList> result;
  const nlohmann::json answer = ParseBiliAnswer(body);
  result.error = BiliAnswerError(answer, &result.apiCode);
  if (!result.ok()) return result;
  const nlohmann::json& data = ObjectMember(answer, "data");
  const auto needLogin = data.find("need_login_subtitle");
  result.value.needLogin =
      needLogin != data.end() && needLogin->is_boolean() && needLogin->get<bool>();
  for (const nlohmann::json& track : ArrayMember(ObjectMember(data, "subtitle"), "subtitles")) {
    SubtitleTrack read{TextMember(track, "lan"), TextMember(track, "subtitle_url")};
    if (read.language.empty() || read.url.empty()) continue;
    if (read.url.starts_with("//")) read.url = "https:" + read.url;
    result.value.tracks.push_back(std::move(read));
  }
  return result;
}

std::string SrtTime(double seconds) {
  // Later than any video runs (some 115 days) is written as that: the time stays in range.
  constexpr double kLatestSeconds = 1e7;
  const long long millis = seconds > 0 ? std::llround(std::min(seconds, kLatestSeconds) * 1000) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", millis / 3600000,
                millis / 60000 % 60, millis / 1000 % 60, millis % 1000);
  return text;
}

std::optional<std::string> SubtitleSrt(std::string_view json) {
  const nlohmann::json subtitle = ParseBiliAnswer(json);
  const auto body = subtitle.is_object() ? subtitle.find("body") : subtitle.end();
  if (!subtitle.is_object() || body == subtitle.end() || !body->is_array()) return std::nullopt;
  std::string srt;
  int number = 0;
  for (const nlohmann::json& item : *body) {
    const std::string content = CueText(TextMember(item, "content"));
    if (content.empty()) continue;
    srt += std::to_string(++number) + "\n" + SrtTime(SecondsMember(item, "from")) + " --> " +
           SrtTime(SecondsMember(item, "to")) + "\n" + content + "\n\n";
  }
  return srt;
}

}  // namespace shiliu
