#include "blogger/capture_rules.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(CaptureRulesTest, OnlyXhrResponsesAtTheTwoPathsAreWanted) {
  const std::string profile =
      "https://www.douyin.com/aweme/v1/web/user/profile/other/?sec_user_id=x";
  const std::string works = "https://www.douyin.com/aweme/v1/web/aweme/post/?max_cursor=0";
  const struct {
    std::string url;
    std::string type;
    std::vector<int> tags;
  } cases[] = {
      {profile, "XHR", {kProfileTag}},
      {works, "XHR", {kWorksPageTag}},
      {"https://x.test/web/user/profile/other/web/aweme/post", "XHR", {kProfileTag, kWorksPageTag}},
      {works, "Fetch", {}},
      {works, "xhr", {}},
      {profile, "Document", {}},
      {"https://x.test/WEB/AWEME/POST/", "XHR", {}},
      {"https://x.test/web/aweme/detail/", "XHR", {}},
      {"", "XHR", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CaptureTags(c.url, c.type), c.tags) << c.url << " " << c.type;
}

}  // namespace
}  // namespace shiliu
