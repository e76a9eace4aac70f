#pragma once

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
};

MediaFacts ProbeMedia(const std::string& path);

}  // namespace shiliu::test
