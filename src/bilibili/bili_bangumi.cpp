#include "bilibili/bili_bangumi.h"

#include <vector>

#include "bilibili/bili_answer.h"

namespace shiliu {
namespace {

constexpr std::int64_t kMembersOrRegion = -10403;

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string EpisodeTitle(const nlohmann::json& episode) {
  const std::string title = TextMember(episode, "title");
  const std::string longTitle = TextMember(episode, "long_title");
  const std::string head = IsNumber(title) ? "第" + title + "话" : title;
  if (longTitle.empty()) return head;
  return head.empty() ? longTitle : head + " " + longTitle;
}

// The episode's id as digits: "id", else "ep_id".
std::string EpisodeId(const nlohmann::json& episode) {
  std::int64_t id = IntegerMember(episode, "id");
  if (id <= 0) id = IntegerMember(episode, "ep_id");
  return id > 0 ? std::to_string(id) : std::string();
}

bool OnlyPreview(const nlohmann::json& result) {
  return TextMember(ObjectMember(result, "play_check"), "play_detail") == "PLAY_PREVIEW" ||
         TextMember(result, "play_video_type") == "preview" ||
         IntegerMember(result, "is_preview") == 1;
}

bool AreaBlocked(const nlohmann::json& result) {
  for (const nlohmann::json& plugin : ArrayMember(result, "plugins")) {
    if (TextMember(plugin, "name") != "AreaLimitPanel") continue;
    const auto block = ObjectMember(plugin, "config").find("is_block");
    if (block != ObjectMember(plugin, "config").end() && block->is_boolean() && block->get<bool>())
      return true;
  }
  return false;
}

}  // namespace

BiliResult<BiliListPage> ReadBangumiSeason(std::string_view body) {
  BiliResult<BiliListPage> result;
  const nlohmann::json season = ListPayload(body, "result", &result.error, &result.apiCode);
  if (!result.ok()) return result;
  BiliListPage& page = result.value;
  page.title = TextMember(season, "title");
  if (page.title.empty()) page.title = TextMember(season, "season_title");
  page.cover = HttpsAddress(TextMember(season, "cover"));
  for (const nlohmann::json& episode : ArrayMember(season, "episodes")) {
    BiliListItem item;
    item.episodeId = EpisodeId(episode);
    item.bvid = TextMember(episode, "bvid");
    item.title = EpisodeTitle(episode);
    item.cover = HttpsAddress(TextMember(episode, "cover"));
    item.badge = TextMember(episode, "badge");
    if (!item.episodeId.empty()) page.items.push_back(std::move(item));
  }
  page.total = static_cast<int>(page.items.size());
  return result;
}

BiliResult<BiliPartIds> ReadBangumiEpisodePart(std::string_view body,
                                               const std::string& episodeId) {
  BiliResult<BiliPartIds> result;
  const nlohmann::json season = ListPayload(body, "result", &result.error, &result.apiCode);
  if (!result.ok()) return result;
  std::vector<const nlohmann::json*> lists = {&ArrayMember(season, "episodes")};
  for (const nlohmann::json& section : ArrayMember(season, "section"))
    lists.push_back(&ArrayMember(section, "episodes"));
  for (const nlohmann::json* episodes : lists) {
    for (const nlohmann::json& episode : *episodes) {
      if (EpisodeId(episode) != episodeId) continue;
      result.value = {TextMember(episode, "bvid"), IntegerMember(episode, "cid"),
                      IntegerMember(episode, "aid")};
      if (result.value.cid <= 0) result.error = BiliError::kBadAnswer;
      return result;
    }
  }
  result.error = BiliError::kBadAnswer;
  return result;
}

BiliResult<std::string> ReadBangumiMedia(std::string_view body) {
  BiliResult<std::string> result;
  const nlohmann::json media =
      ObjectMember(ListPayload(body, "result", &result.error, &result.apiCode), "media");
  if (!result.ok()) return result;
  const std::int64_t season = IntegerMember(media, "season_id");
  if (season <= 0) {
    result.error = BiliError::kBadAnswer;
    return result;
  }
  result.value = std::to_string(season);
  return result;
}

BiliResult<BiliStreamSet> ReadBangumiPlayurl(std::string_view body) {
  BiliResult<BiliStreamSet> failed;
  const nlohmann::json answer = ParseBiliAnswer(body);
  failed.error = BiliAnswerError(answer, &failed.apiCode);
  if (failed.apiCode == kMembersOrRegion) {
    const bool region = TextMember(answer, "message").find("地区") != std::string::npos;
    failed.error = region ? BiliError::kRegionLocked : BiliError::kMembersOnly;
    return failed;
  }
  if (!failed.ok()) return failed;
  const nlohmann::json& result = ObjectMember(answer, "result");
  if (AreaBlocked(result)) failed.error = BiliError::kRegionLocked;
  if (OnlyPreview(result)) failed.error = BiliError::kMembersOnly;
  if (!failed.ok()) return failed;
  // The streams have the shape of an ordinary playurl answer's data.
  const nlohmann::json& info = ObjectMember(result, "video_info");
  const nlohmann::json streams = {{"code", 0}, {"data", info.empty() ? result : info}};
  return ReadPlayurlAnswer(streams.dump());
}

}  // namespace shiliu
