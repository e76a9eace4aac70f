/*
 * Chooses a parsing route for a link from its address alone, then runs a blocking resolve on that
 * route with the cookies and sites stored in the settings file.
 */
#include "video/link_route.h"

#include "app/settings_file.h"
#include "bilibili/bili_link.h"
#include "bilibili/bili_list_link.h"
#include "video/bilibili_route.h"
#include "video/bilibili_video_resolver.h"
#include "video/douyin_video_resolver.h"
#include "video/service_extraction.h"
#include "video/service_video_resolver.h"

namespace shiliu {

bool IsDouyinRouteAddress(std::string_view address) {
  return address.find("douyin") != std::string_view::npos;
}

LinkRoute RouteOfLink(const std::string& link, bool serviceSet) {
  if (IsBiliRouteAddress(link)) {
    // List links are checked before the service setting, so a list never reaches either B站 parsing
    // route.
    if (ReadBiliListLink(link).kind != BiliListLink::Kind::kNone) return LinkRoute::kBilibiliList;
    return serviceSet ? LinkRoute::kBilibiliService : LinkRoute::kBilibili;
  }
  return IsDouyinRouteAddress(link) ? LinkRoute::kDouyin : LinkRoute::kNone;
}

VideoParseOutcome ResolveOnRoute(LinkRoute route, const std::string& link) {
  switch (route) {
    case LinkRoute::kDouyin:
      return ResolveDouyinVideo(link, SettingsFile::DouyinCookie(), SettingsFile::DouyinSite());
    case LinkRoute::kBilibili:
      return ResolveBilibiliVideo(link, StoredBiliClient());
    case LinkRoute::kBilibiliService:
      return ResolveViaService(link, SettingsFile::ServiceBase(), kBilibiliServiceRoute);
    case LinkRoute::kNone:
    case LinkRoute::kBilibiliList:
      break;
  }
  // Routes that parse nothing give an outcome left at its defaults, apart from the original link.
  VideoParseOutcome none;
  none.record.originalLink = link;
  return none;
}

}  // namespace shiliu
