#pragma once

#include <map>
#include <string>

namespace shiliu::test {

// What libavformat reads back from a media file.
struct MediaFacts {
  bool opened = false;
  int videoStreams = 0;
  int audioStreams = 0;
  std::string videoCodec;  // "h264"
  std::string audioCodec;  // "aac"
  double seconds = 0;      // the container's duration
  int videoHeight = 0;
  std::string videoTag;  // the sample entry's four characters: "avc1", "hvc1"
  // The video track's side data by name ("Mastering display metadata"): its bytes.
  std::map<std::string, std::string> videoSideData;
};

MediaFacts ProbeMedia(const std::string& path);

}  // namespace shiliu::test
