#pragma once

#include <string>

#include "video/video_parse_outcome.h"

namespace shiliu {

// Why a parse of the video window gave no result, as the user is told: a link naming no
// video, a page or service with no play address (Bilibili's own reason, or the parsing
// service's answer, when there is one), or a page this window does not parse, named with
// what the window takes instead. Empty for a result and for a link handed to another
// window (collection, blogger's page).
std::string ParseFailureText(const VideoParseOutcome& outcome);

}  // namespace shiliu
