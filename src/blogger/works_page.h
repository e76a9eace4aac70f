#pragma once

#include <string>
#include <vector>

#include "blogger/works_row.h"

namespace shiliu {

class JsonDocument;

// The id of the first work of a works page ("aweme_list"[0]"aweme_id"); empty when the
// page has no such work or is no JSON at all. Only a page with one is worth keeping.
std::string FirstWorkId(const JsonDocument& page);

// The rows of one works page, in the page's order, one for each work whose id is not
// empty: the description (or "无题"), the first cover address, the third play address
// (the first when there is no third), the music address and the orientation judged
// from the video's height and width. An image post also gets its pictures (the first
// address of each), the image-post marker in front of its title, and its first picture
// as cover when it has none. A page that is no JSON gives no rows.
std::vector<WorksRow> ReadWorksPage(const JsonDocument& page);

// "0" (portrait) when the video is higher than wide, "1" otherwise, so that a square
// video, or one whose sizes are unknown (0), plays in the wide player.
std::string WorkOrientation(int height, int width);

}  // namespace shiliu
