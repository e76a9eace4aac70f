#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/web_response.h"

namespace shiliu {

// The addresses a redirect answer (status 3xx) names, in the order they are trusted: its
// Location header (made absolute against `requested`, the address that was asked for),
// then the first web address of its body, where a share host writes the target as a link
// ("<a href=\"...\">Found</a>"; cut at the quote, "&amp;" read as "&"). Empty for an
// answer that is not a redirect, so a page's own links are never taken for its target.
std::vector<std::string> RedirectTargets(const WebResponse& answer, std::string_view requested);

}  // namespace shiliu
