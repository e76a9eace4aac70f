#pragma once

#include <string>
#include <string_view>

#include "video/video_parse_outcome.h"

namespace shiliu {

// The route a link of the video window is parsed on when its site, not the checked
// radio, chooses it (links queued together).
enum class LinkRoute {
  kNone,             // neither a Bilibili nor a Douyin link
  kDouyin,           // the 抖音 route
  kBilibili,         // the B站 route, resolved on Bilibili's own interfaces
  kBilibiliService,  // the B站 route through the parsing service under "B站接口"
  kBilibiliList,     // a Bilibili list (space, favourites, season, series, bangumi)
};

// Whether the 抖音 route takes this address: it holds "douyin" (exact bytes).
bool IsDouyinRouteAddress(std::string_view address);

// The route of `link` by its site: a Bilibili list first, then the B站 route (through the
// service when `serviceSet`), then the 抖音 route.
LinkRoute RouteOfLink(const std::string& link, bool serviceSet);

// Resolves `link` on `route` (one of the three parsing routes) with the cookies and sites
// of the settings file, as the window's route workers do. Blocks; run it on a worker.
VideoParseOutcome ResolveOnRoute(LinkRoute route, const std::string& link);

}  // namespace shiliu
