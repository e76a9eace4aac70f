/*
 * Checks that RouteOfLink picks a route from a link's site, once with the service flag off and
 * once with it on. Only single Bilibili video links, from the full site or b23.tv short links,
 * change route with the flag. Favourite lists, collections and bangumi episodes keep kBilibiliList
 * either way.
 */
#include "video/link_route.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(RouteOfLink, ChoosesTheRouteByTheLinksSite) {
  // Each case gives the route expected with the flag off and with it on. A link whose route
  // doesn't depend on the flag repeats the same value.
  const struct {
    const char* link;
    LinkRoute withoutService;
    LinkRoute withService;
  } cases[] = {
      {"https://www.bilibili.com/video/BV1Tq4y1W7aB?p=2", LinkRoute::kBilibili,
       LinkRoute::kBilibiliService},
      {"https://b23.tv/xK9fQ2", LinkRoute::kBilibili, LinkRoute::kBilibiliService},
      {"https://space.bilibili.com/1567748478/favlist?fid=3311457178", LinkRoute::kBilibiliList,
       LinkRoute::kBilibiliList},
      {"https://space.bilibili.com/1567748478/channel/collectiondetail?sid=2019305",
       LinkRoute::kBilibiliList, LinkRoute::kBilibiliList},
      {"https://www.bilibili.com/bangumi/play/ep733316", LinkRoute::kBilibiliList,
       LinkRoute::kBilibiliList},
      {"https://v.douyin.com/iRNBho6u/", LinkRoute::kDouyin, LinkRoute::kDouyin},
      {"https://www.douyin.com/collection/6942073511762462728", LinkRoute::kDouyin,
       LinkRoute::kDouyin},
      // The 抖音 route, like the window's, takes "douyin" in its exact bytes.
      {"https://v.DOUYIN.com/iRNBho6u/", LinkRoute::kNone, LinkRoute::kNone},
      {"https://www.example.com/watch?v=1", LinkRoute::kNone, LinkRoute::kNone},
  };
  // Streaming the link into each expectation names the failing case in the test output.
  for (const auto& c : cases) {
    EXPECT_EQ(RouteOfLink(c.link, false), c.withoutService) << c.link;
    EXPECT_EQ(RouteOfLink(c.link, true), c.withService) << c.link;
  }
}

}  // namespace
}  // namespace shiliu
