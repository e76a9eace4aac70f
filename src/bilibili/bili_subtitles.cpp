#include "bilibili/bili_subtitles.h"

#include <cmath>
#include <cstdio>

#include "bilibili/bili_answer.h"

namespace shiliu {
namespace {

double SecondsMember(const nlohmann::json& item, const char* name) {
  const auto member = item.find(name);
  return member != item.end() && member->is_number() ? member->get<double>() : 0.0;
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
  const long long millis = seconds > 0 ? std::llround(seconds * 1000) : 0;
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
    const std::string content = TextMember(item, "content");
    if (content.empty()) continue;
    srt += std::to_string(++number) + "\n" + SrtTime(SecondsMember(item, "from")) + " --> " +
           SrtTime(SecondsMember(item, "to")) + "\n" + content + "\n\n";
  }
  return srt;
}

}  // namespace shiliu
