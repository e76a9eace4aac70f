#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shiliu {

// One comment of a video's danmaku, from the "p" attribute of its <d> element:
// "time,mode,size,colour,sendtime,pool,midhash,dmid,weight". The comment id (dmid) is
// larger than a double holds exactly and is not needed, so it is not read.
struct Danmaku {
  double seconds = 0;               // when it appears in the video
  int mode = 1;                     // 1/2/3 scroll, 4 bottom, 5 top, 6 reverse, 7/8/9 special
  int size = 25;                    // 18 small, 25 normal, 36 large
  std::uint32_t colour = 0xFFFFFF;  // RGB
  std::string text;                 // UTF-8
};

// The comments of a danmaku XML document (UTF-8, as dm/list.so serves it once inflated),
// in document order. A <d> whose "p" lacks a readable time or mode, or whose time is
// below 0 or later than any video runs, is left out; a document that breaks off keeps
// the comments before the break.
std::vector<Danmaku> ReadDanmakuXml(std::string_view xml);

}  // namespace shiliu
