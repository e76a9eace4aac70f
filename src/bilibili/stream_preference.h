#pragma once

#include <string_view>

namespace shiliu {

// The highest quality of a Bilibili video the user wants saved, as the video window's
// chooser and the settings file name it: "最高" (no limit), "4K", "1080P", "720P", "480P".
enum class QualityCap { kHighest, k4K, k1080P, k720P, k480P };

// The video codec the user wants, by the playurl answer's codecid.
enum class VideoCodec { kAvc = 7, kHevc = 12, kAv1 = 13 };

// Which video stream of a part to save: the best one at or below `quality`, in `codec`
// where that quality comes in it (ChooseStreams).
struct StreamPreference {
  QualityCap quality = QualityCap::kHighest;
  VideoCodec codec = VideoCodec::kAvc;

  bool operator==(const StreamPreference&) const = default;
};

// The highest quality id (qn) a cap lets through: 4K 120, 1080P 116 (its 60 fps, high
// bitrate and plain kinds), 720P 74 (also at 60 fps), 480P 32; no limit for "最高".
int HighestQualityId(QualityCap cap);

// The names the chooser and the settings file use; a name not known here reads as the
// default ("最高", "AVC").
const char* QualityCapName(QualityCap cap);
QualityCap QualityCapNamed(std::string_view name);
const char* VideoCodecName(VideoCodec codec);
VideoCodec VideoCodecNamed(std::string_view name);

}  // namespace shiliu
