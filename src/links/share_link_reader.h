#pragma once

#include <functional>
#include <span>
#include <string>

#include "links/douyin_link.h"
#include "links/marker_cuts.h"
#include "net/web_response.h"

namespace shiliu {

// Asks for one address without following its redirect (the caller's request, with its
// cookie and header line).
using FetchAnswer = std::function<WebResponse(const std::string& address)>;

// How many short links the reader asks for, the pasted one included, before it gives up
// on a chain of redirects that never reaches a page.
inline constexpr int kMaxShortLinkHops = 3;

// Tells what a pasted Douyin link leads to:
// 1. a link whose address names another site is taken as that, without a request, so the
//    Douyin cookie never goes elsewhere;
// 2. otherwise the link is asked for once; the window's marker cuts on that answer's
//    body come first (byMarkerCut);
// 3. then the link's own form (ReadLinkForm), also when it is a page this program does
//    not parse;
// 4. then the forms of the addresses its redirect names (RedirectTargets); a target that
//    is itself a short link is asked for in turn, up to kMaxShortLinkHops requests.
// kUnknown when none of this finds anything.
DouyinLink ReadShareLink(const std::string& link, std::span<const MarkerCut> cuts,
                         const FetchAnswer& fetch);

}  // namespace shiliu
