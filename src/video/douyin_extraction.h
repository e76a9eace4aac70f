#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "video/video_record.h"

namespace shiliu {

// The header line both Douyin requests of a single-video parse send.
inline constexpr std::string_view kDouyinUserAgentLine =
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/98.0.4758.102 Safari/537.36 NetType/WIFI MicroMessenger/7.0.20.1781"
    "(0x6700143B) WindowsWechat(0x63090551) XWEB/6939 Flue";

// Address of the video's page on the Douyin web site: the site's origin (scheme and host,
// a final "/" is ignored), "/discover?modal_id=" and the identifier.
std::string DouyinPageAddress(std::string_view site, std::string_view identifier);

// Reads title, author and media addresses out of a video page: the percent-encoded JSON of the
// page's "application/json" script element, decoded as UTF-8. Video and cover get
// "https:" in front (the page gives them without a scheme); the music address is kept as
// it stands. A page with pictures ("images", the first address of each) is an image
// post, whether or not it has a play address (real ones do: their background music): no
// video, its first picture is the cover when the page names none, and its play address
// is the music when the page names no other. Empty when the page has neither pictures nor
// a play address (no script element, a captcha page, a collection's page). The original
// link and the orientation are left to the caller.
std::optional<VideoRecord> ExtractDouyinPage(std::string_view page);

}  // namespace shiliu
