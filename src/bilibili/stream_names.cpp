/*
 * Maps quality ids to the site's names by a linear search of a fixed table, and joins that name
 * with the codec for a chosen video stream.
 */
#include "bilibili/stream_names.h"

#include "bilibili/stream_preference.h"

namespace shiliu {
namespace {

struct QualityEntry {
  int id;
  const char* name;
};

constexpr QualityEntry kQualities[] = {
    {6, "240P 极速"},    {16, "360P 流畅"},  {32, "480P 清晰"},   {64, "720P 高清"},
    {74, "720P 60帧"},   {80, "1080P 高清"}, {100, "智能修复"},   {112, "1080P 高码率"},
    {116, "1080P 60帧"}, {120, "4K 超清"},   {125, "HDR 真彩色"}, {126, "杜比视界"},
    {127, "8K 超高清"},
};

}  // namespace

std::string QualityName(int qualityId) {
  for (const QualityEntry& entry : kQualities) {
    if (entry.id == qualityId) return entry.name;
  }
  return {};
}

std::string ChosenStreamName(const BiliStream& video) {
  std::string name = QualityName(video.id);
  if (name.empty()) return name;
  // A codecid that matches no VideoCodec value leaves the quality name alone.
  for (VideoCodec codec : {VideoCodec::kAvc, VideoCodec::kHevc, VideoCodec::kAv1}) {
    if (video.codecid == static_cast<int>(codec)) return name + " · " + VideoCodecName(codec);
  }
  return name;
}

}  // namespace shiliu
