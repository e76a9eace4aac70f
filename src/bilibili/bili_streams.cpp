#include "bilibili/bili_streams.h"

#include <algorithm>

#include "bilibili/bili_answer.h"

namespace shiliu {
namespace {

constexpr int kAvc = 7;
constexpr int kHevc = 12;
constexpr int kAv1 = 13;

// The mirrors of an entry: newer answers spell them "backupUrl", older "backup_url".
std::vector<std::string> Backups(const nlohmann::json& entry) {
  std::vector<std::string> backups;
  for (const char* name : {"backupUrl", "backup_url"}) {
    for (const nlohmann::json& address : ArrayMember(entry, name)) {
      if (address.is_string()) backups.push_back(address.get<std::string>());
    }
    if (!backups.empty()) break;
  }
  return backups;
}

BiliStream ReadDashEntry(const nlohmann::json& entry) {
  BiliStream stream;
  stream.id = static_cast<int>(IntegerMember(entry, "id"));
  stream.bandwidth = IntegerMember(entry, "bandwidth");
  stream.codecid = static_cast<int>(IntegerMember(entry, "codecid"));
  stream.codecs = TextMember(entry, "codecs");
  stream.width = static_cast<int>(IntegerMember(entry, "width"));
  stream.height = static_cast<int>(IntegerMember(entry, "height"));
  stream.url = TextMember(entry, "baseUrl");
  if (stream.url.empty()) stream.url = TextMember(entry, "base_url");
  stream.backups = Backups(entry);
  return stream;
}

void AddDashEntry(const nlohmann::json& entry, std::vector<BiliStream>& streams) {
  BiliStream stream = ReadDashEntry(entry);
  if (!stream.url.empty()) streams.push_back(std::move(stream));
}

std::vector<BiliStream> ReadDashList(const nlohmann::json& list) {
  std::vector<BiliStream> streams;
  for (const nlohmann::json& entry : list) AddDashEntry(entry, streams);
  return streams;
}

// "dash.flac.audio" is one object, "dash.dolby.audio" a list. Both are read in place: a
// copy would copy whatever the answer nests inside, one call deeper per level.
std::vector<BiliStream> ReadSoundList(const nlohmann::json& holder) {
  std::vector<BiliStream> streams = ReadDashList(ArrayMember(holder, "audio"));
  AddDashEntry(ObjectMember(holder, "audio"), streams);
  return streams;
}

std::vector<BiliStream> ReadDurl(const nlohmann::json& list) {
  std::vector<BiliStream> files;
  for (const nlohmann::json& entry : list) {
    BiliStream file;
    file.url = TextMember(entry, "url");
    file.backups = Backups(entry);
    if (!file.url.empty()) files.push_back(std::move(file));
  }
  return files;
}

const BiliStream* HighestBandwidth(const std::vector<BiliStream>& streams) {
  const auto best = std::max_element(
      streams.begin(), streams.end(),
      [](const BiliStream& a, const BiliStream& b) { return a.bandwidth < b.bandwidth; });
  return best == streams.end() ? nullptr : &*best;
}

// `videos` is not empty.
BiliStream BestVideo(const std::vector<BiliStream>& videos) {
  int bestId = videos.front().id;
  for (const BiliStream& video : videos) bestId = std::max(bestId, video.id);
  std::vector<BiliStream> candidates;
  for (const BiliStream& video : videos) {
    if (video.id == bestId) candidates.push_back(video);
  }
  // AVC opens in every player; HEVC and AV1 of the same quality do not.
  const bool hasAvc = std::any_of(candidates.begin(), candidates.end(),
                                  [](const BiliStream& v) { return v.codecid == kAvc; });
  if (hasAvc) {
    std::erase_if(candidates, [](const BiliStream& v) { return v.codecid != kAvc; });
  }
  return *HighestBandwidth(candidates);
}

}  // namespace

BiliResult<BiliStreamSet> ReadPlayurlAnswer(std::string_view body) {
  BiliResult<BiliStreamSet> result;
  const nlohmann::json answer = ParseBiliAnswer(body);
  result.error = BiliAnswerError(answer, &result.apiCode);
  if (!result.ok()) return result;

  const nlohmann::json& data = ObjectMember(answer, "data");
  // A refused signature can also come as a success holding only a voucher.
  if (!TextMember(data, "v_voucher").empty() && !data.contains("dash") && !data.contains("durl")) {
    result.error = BiliError::kAccessDenied;
    result.apiCode = -403;
    return result;
  }
  BiliStreamSet& set = result.value;
  set.durationMs = IntegerMember(data, "timelength");
  const nlohmann::json& dash = ObjectMember(data, "dash");
  set.videos = ReadDashList(ArrayMember(dash, "video"));
  set.audios = ReadDashList(ArrayMember(dash, "audio"));
  set.flac = ReadSoundList(ObjectMember(dash, "flac"));
  set.dolby = ReadSoundList(ObjectMember(dash, "dolby"));
  set.durl = ReadDurl(ArrayMember(data, "durl"));
  if (set.videos.empty() && set.durl.empty()) result.error = BiliError::kNoStream;
  return result;
}

BiliResult<BiliStreamChoice> ChooseStreams(const BiliStreamSet& streams) {
  BiliResult<BiliStreamChoice> result;
  BiliStreamChoice& choice = result.value;
  if (!streams.videos.empty()) {
    choice.video = BestVideo(streams.videos);
    for (const auto* sounds : {&streams.flac, &streams.dolby, &streams.audios}) {
      if (const BiliStream* best = HighestBandwidth(*sounds)) {
        choice.audio = *best;
        break;
      }
    }
    return result;
  }
  if (!streams.durl.empty()) {
    choice.video = streams.durl.front();
    choice.wholeFile = true;
    return result;
  }
  result.error = BiliError::kNoStream;
  return result;
}

std::string StreamTag(const BiliStream& stream) {
  std::string tag = std::to_string(stream.id);
  if (stream.codecid == 0) return tag;
  switch (stream.codecid) {
    case kAvc:
      return tag + "-avc";
    case kHevc:
      return tag + "-hevc";
    case kAv1:
      return tag + "-av1";
    default:
      return tag + "-" + std::to_string(stream.codecid);
  }
}

}  // namespace shiliu
