/*
 * Converts quality caps and video codecs to and from their display names and gives each cap its
 * highest quality id, all by searching two small tables.
 */
#include "bilibili/stream_preference.h"

#include <climits>

namespace shiliu {
namespace {

struct CapEntry {
  QualityCap cap;
  const char* name;
  int highestId;
};

// kHighest uses INT_MAX so that no quality id lies above it; the 1080P cap stops at 116 and the
// 720P at 74, keeping the 60-frame qualities inside their caps.
constexpr CapEntry kCaps[] = {
    {QualityCap::kHighest, "最高", INT_MAX}, {QualityCap::k4K, "4K", 120},
    {QualityCap::k1080P, "1080P", 116},      {QualityCap::k720P, "720P", 74},
    {QualityCap::k480P, "480P", 32},
};

struct CodecEntry {
  VideoCodec codec;
  const char* name;
};

constexpr CodecEntry kCodecs[] = {
    {VideoCodec::kAvc, "AVC"}, {VideoCodec::kHevc, "HEVC"}, {VideoCodec::kAv1, "AV1"}};

const CapEntry& EntryOf(QualityCap cap) {
  for (const CapEntry& entry : kCaps) {
    if (entry.cap == cap) return entry;
  }
  // An unknown cap falls back to the first entry, kHighest.
  return kCaps[0];
}

}  // namespace

int HighestQualityId(QualityCap cap) { return EntryOf(cap).highestId; }

const char* QualityCapName(QualityCap cap) { return EntryOf(cap).name; }

QualityCap QualityCapNamed(std::string_view name) {
  for (const CapEntry& entry : kCaps) {
    if (name == entry.name) return entry.cap;
  }
  return QualityCap::kHighest;
}

const char* VideoCodecName(VideoCodec codec) {
  for (const CodecEntry& entry : kCodecs) {
    if (entry.codec == codec) return entry.name;
  }
  return kCodecs[0].name;
}

VideoCodec VideoCodecNamed(std::string_view name) {
  for (const CodecEntry& entry : kCodecs) {
    if (name == entry.name) return entry.codec;
  }
  return VideoCodec::kAvc;
}

}  // namespace shiliu
