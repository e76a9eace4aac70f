#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bilibili/bili_error.h"

namespace shiliu {

// One part (分P) of a video.
struct BiliPage {
  std::int64_t cid = 0;  // the part's stream id, asked for in playurl
  int number = 1;        // "page", counted from 1
  std::string title;     // "part"
  int width = 0;         // "dimension" as the uploader's file has it
  int height = 0;
  int rotate = 0;  // 1: the picture is turned, so width and height swap on screen
};

// The facts of a video from x/web-interface/view.
struct BiliVideo {
  std::string bvid;
  std::int64_t aid = 0;
  std::string title;
  std::string cover;  // "pic", made an https address
  std::string owner;  // the uploader's name, "owner.name"
  std::vector<BiliPage> pages;
};

// The ids a part's danmaku and subtitles are asked for with: the part's cid and its
// video's bvid, or its aid where no bvid is known.
struct BiliPartIds {
  std::string bvid;
  std::int64_t cid = 0;
  std::int64_t aid = 0;
};

// Reads a view answer (UTF-8 JSON). A "code" other than 0 gives its error kind; a
// success without a video id or parts is kBadAnswer; a bangumi episode (its
// "redirect_url" leads to a bangumi or course page) is kPaidContent.
BiliResult<BiliVideo> ReadViewAnswer(std::string_view body);

// Landscape (1) when the part is wider than tall on screen, portrait (0) otherwise;
// width and height count swapped when rotate is 1.
int PageOrientation(const BiliPage& page);

// The part numbered `number`, or the first part when there is no such part; nullptr
// only for a video without parts.
const BiliPage* FindPage(const BiliVideo& video, int number);

}  // namespace shiliu
