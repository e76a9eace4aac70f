/*
 * Reads a playurl answer into a BiliStreamSet and picks the streams to download. ReadPlayurlAnswer
 * gathers the DASH video, audio, flac and dolby streams and the durl whole files. ChooseStreams
 * prefers DASH: the best allowed quality, the preferred codec at it, and the highest-bandwidth
 * audio from flac, then dolby, then plain audio. Only without DASH video does it take the first
 * durl file. StreamTag labels a stream by quality id and codec.
 */
#include "bilibili/bili_streams.h"

#include <algorithm>

#include "bilibili/bili_answer.h"

namespace shiliu {
namespace {

constexpr int kAvc = static_cast<int>(VideoCodec::kAvc);
constexpr int kHevc = static_cast<int>(VideoCodec::kHevc);
constexpr int kAv1 = static_cast<int>(VideoCodec::kAv1);

// The mirrors of an entry: newer answers spell them "backupUrl", older "backup_url".
std::vector<std::string> Backups(const nlohmann::json& entry) {
  std::vector<std::string> backups;
  // The first spelling that gives any address wins, and the second is then not read. Entries that
  // are not strings are skipped.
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
  // Either spelling of the main address is accepted, camel case first.
  if (stream.url.empty()) stream.url = TextMember(entry, "base_url");
  stream.backups = Backups(entry);
  return stream;
}

void AddDashEntry(const nlohmann::json& entry, std::vector<BiliStream>& streams) {
  BiliStream stream = ReadDashEntry(entry);
  // Entries without an address are dropped, so they never reach the choice.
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
  // Both shapes are read from each holder: entries of an "audio" array, and a single "audio"
  // object.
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
  // nullptr for an empty list. On equal bandwidths max_element keeps the first.
  return best == streams.end() ? nullptr : &*best;
}

constexpr int kHdr = 125;
constexpr int kDolbyVision = 126;

// The codecs to look for at the chosen quality, the chosen one first.
std::vector<int> CodecOrder(VideoCodec chosen) {
  switch (chosen) {
    case VideoCodec::kHevc:
      return {kHevc, kAvc, kAv1};
    case VideoCodec::kAv1:
      return {kAv1, kHevc, kAvc};
    case VideoCodec::kAvc:
      break;
  }
  return {kAvc, kHevc, kAv1};
}

bool Allowed(const BiliStream& video, const StreamPreference& preference) {
  if (video.id == kHdr || video.id == kDolbyVision) {
    // HDR and Dolby Vision ids are taken only at the highest cap with HEVC preferred, whatever
    // their place against the cap.
    return preference.quality == QualityCap::kHighest && preference.codec == VideoCodec::kHevc;
  }
  // Other ids pass when they are at most the cap's id.
  return video.id <= HighestQualityId(preference.quality);
}

// The quality id to take; `videos` is not empty.
int ChosenQuality(const std::vector<BiliStream>& videos, const StreamPreference& preference) {
  // Ids {80, 64, 32} with a cap at 64: best is 64. With a cap below all of them, best stays 0 and
  // the lowest, 32, is taken, so a quality is always chosen.
  int lowest = videos.front().id;
  int best = 0;
  for (const BiliStream& video : videos) {
    lowest = std::min(lowest, video.id);
    if (Allowed(video, preference)) best = std::max(best, video.id);
  }
  return best > 0 ? best : lowest;
}

// `videos` is not empty.
BiliStream BestVideo(const std::vector<BiliStream>& videos, const StreamPreference& preference) {
  const int quality = ChosenQuality(videos, preference);
  std::vector<BiliStream> candidates;
  for (const BiliStream& video : videos) {
    if (video.id == quality) candidates.push_back(video);
  }
  // At the chosen quality, codecs are tried in CodecOrder, and the first one with any stream gives
  // its highest-bandwidth stream. With AV1 preferred and only AVC and HEVC at that quality, HEVC
  // is taken.
  for (const int codec : CodecOrder(preference.codec)) {
    std::vector<BiliStream> inCodec;
    for (const BiliStream& video : candidates) {
      if (video.codecid == codec) inCodec.push_back(video);
    }
    if (!inCodec.empty()) return *HighestBandwidth(inCodec);
  }
  // No candidate has a listed codec, so the highest bandwidth at that quality is taken. candidates
  // is not empty because the quality is one of the ids.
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
  // Audio alone counts as no stream.
  if (set.videos.empty() && set.durl.empty()) result.error = BiliError::kNoStream;
  return result;
}

BiliResult<BiliStreamChoice> ChooseStreams(const BiliStreamSet& streams,
                                           const StreamPreference& preference) {
  BiliResult<BiliStreamChoice> result;
  BiliStreamChoice& choice = result.value;
  if (!streams.videos.empty()) {
    choice.video = BestVideo(streams.videos, preference);
    // The first of flac, dolby and plain audio that holds any stream supplies its highest
    // bandwidth. If all three are empty, choice.audio stays default.
    for (const auto* sounds : {&streams.flac, &streams.dolby, &streams.audios}) {
      if (const BiliStream* best = HighestBandwidth(*sounds)) {
        choice.audio = *best;
        break;
      }
    }
    return result;
  }
  if (!streams.durl.empty()) {
    // Only the first durl file is taken, marked as a whole file.
    choice.video = streams.durl.front();
    choice.wholeFile = true;
    return result;
  }
  result.error = BiliError::kNoStream;
  return result;
}

std::string StreamTag(const BiliStream& stream) {
  std::string tag = std::to_string(stream.id);
  // codecid 0 gives the id alone ("80"). Known codecs add a name ("80-hevc"), and others add their
  // number ("80-13").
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
