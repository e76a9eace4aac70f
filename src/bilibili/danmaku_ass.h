#pragma once

#include <string>
#include <vector>

#include "bilibili/danmaku_xml.h"

namespace shiliu {

// An ASS subtitle file (UTF-8) that shows `comments` over the video the way the site's
// player does, on a 1920x1080 stage. Scrolling comments (modes 1, 2, 3 and 6) cross the
// stage right to left in 8 seconds; top (5) and bottom (4) ones stay 4 seconds; advanced,
// code and special ones (7, 8, 9) are left out. A size of 25 shows 40 px high, the others
// in proportion. The stage is cut into rows 40 px high: a comment takes the first rows it
// fits where, for a scrolling one, the comment before it has wholly entered the stage and
// will not be caught up with, and for a fixed one nothing else of its kind is shown; a
// comment that fits nowhere is dropped, so no two comments of a kind ever overlap. White
// text carries no colour tag; other colours are written in ASS's blue-green-red order.
// Events are in the order of their times.
std::string DanmakuAss(std::vector<Danmaku> comments);

}  // namespace shiliu
