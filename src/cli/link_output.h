#pragma once

#include <string>

#include "collection/link_resolution.h"

namespace shiliu::cli {

// How the commands print a resolved link on stdout (UTF-8, each line ending in "\n").
//
// JSON: one object a line. `info` gives per link
//   {"link","kind","title","author","cover","video","music","images":[…],
//    "items":[{"number","title","link","status"},…]}
// with kind one of "video", "image_post", "bilibili_video", "collection", "part_list",
// "bilibili_list"; a single work has no items, a list no video, music or images (empty
// texts and arrays, never missing fields). `list` gives one {"number","title","link",
// "status"} a row, as `info` gives its items. An item's link is what the row holds as its video: the media address of
// a collection's episode, the page address of a Bilibili part or list entry.

// The kind's name in the JSON ("video", …) and for people ("视频", …).
std::string KindName(ResolvedLink::Kind kind);
std::string KindWord(ResolvedLink::Kind kind);

// `info`: labelled lines for people, or the JSON line.
std::string InfoText(const ResolvedLink& resolved);
std::string InfoJson(const ResolvedLink& resolved);

// `list`: one line per row, "number <TAB> title <TAB> status", or a JSON line per row.
std::string ListText(const ResolvedLink& resolved);
std::string ListJson(const ResolvedLink& resolved);

}  // namespace shiliu::cli
