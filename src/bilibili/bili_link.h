#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shiliu {

// What a pasted Bilibili link names.
struct BiliLink {
  enum class Kind {
    kNone,         // not a Bilibili video link
    kVideo,        // a video page: bvid or aid, and the part number
    kShort,        // a b23.tv short link: follow it to learn the video
    kPaidContent,  // a bangumi, film or course page, which the native route cannot fetch
  };
  Kind kind = Kind::kNone;
  std::string bvid;      // "BV" and ten letters or digits; empty when the link gives an aid
  std::int64_t aid = 0;  // the numeric id of "av…" links; 0 when the link gives a bvid
  int page = 1;          // the part ("?p=N"), counted from 1
  std::string shortKey;  // the path of a b23.tv link, without "/"
};

// Reads the first web address in `text` (a bare address, or a share text such as
// "【title】 https://b23.tv/xxxx") as a Bilibili link:
//   www.bilibili.com/video/BV…, /video/av…, m.bilibili.com/video/… (with "?p=N")
//   b23.tv/<key>
//   www.bilibili.com/bangumi/play/…, /cheese/play/… (paid content)
// Anything else is kNone.
BiliLink ReadBiliLink(std::string_view text);

// The address a pasted text holds: its first web address, else its first word taken as an
// address pasted without its scheme ("www.bilibili.com/video/…", "b23.tv/…"); empty for a
// blank text.
std::string BiliAddressIn(std::string_view text);

// Whether the B站 route takes this address: it holds "bilibili" (exact bytes), or its host
// is b23.tv.
bool IsBiliRouteAddress(std::string_view address);

}  // namespace shiliu
