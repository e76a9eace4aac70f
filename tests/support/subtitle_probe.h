#pragma once

#include <string>

namespace shiliu::test {

// What libavformat reads back from a subtitle file (ASS, SRT).
struct SubtitleFacts {
  bool opened = false;  // read as a file with exactly one subtitle stream
  std::string codec;    // "ass", "subrip"
  int events = 0;       // its packets: one for each Dialogue line or cue
};

SubtitleFacts ProbeSubtitles(const std::string& path);

}  // namespace shiliu::test
