/*
 * Checks CaptureTags, which maps a response's address and resource type to the capture tags it
 * wants, and ListKindOfTag, which maps a tag to its list kind. Profile and works paths are taken
 * only from "XHR" responses, while list paths are also taken from "Fetch" ones.
 */
#include "blogger/capture_rules.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

// The two paths may appear anywhere in the address, and both tags are returned in that order when
// both match. The type must be exactly "XHR", and upper-case paths, other paths and an empty
// address give no tag.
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

// The mix/aweme path matches with or without the trailing slash. An address that carries a list
// path only inside its query matches nothing.
TEST(CaptureRulesTest, ListPathsAreWantedFromXhrAndFetch) {
  const std::string site = "https://www.douyin.com/aweme/v1/web/";
  const struct {
    std::string url;
    std::string type;
    std::vector<int> tags;
  } cases[] = {
      {site + "aweme/favorite/?aid=6383&sec_user_id=x&max_cursor=0", "XHR", {kLikesPageTag}},
      {site + "aweme/favorite/?max_cursor=0", "Fetch", {kLikesPageTag}},
      {site + "aweme/listcollection/?aid=6383", "Fetch", {kSavedPageTag}},
      {site + "collects/video/list/?collects_id=7", "XHR", {kFolderPageTag}},
      {site + "collects/list/?cursor=0", "XHR", {kFoldersPageTag}},
      {site + "mix/list/?sec_user_id=x", "XHR", {kCollectionsPageTag}},
      {site + "mix/aweme/?mix_id=7", "XHR", {kCollectionPageTag}},
      {site + "mix/aweme?mix_id=7", "XHR", {kCollectionPageTag}},
      {site + "user/profile/self/?aid=6383", "XHR", {kProfileTag}},
      // Saved collections and music are not lists of works the window shows.
      {site + "mix/listcollection/?cursor=0", "XHR", {}},
      {site + "music/listcollection/?cursor=0", "XHR", {}},
      {site + "aweme/favorite/", "Document", {}},
      {"https://www.douyin.com/x?next=" + site + "aweme/favorite/", "XHR", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CaptureTags(c.url, c.type), c.tags) << c.url << " " << c.type;
  // Works and list tags have a kind, but the profile tag has none.
  EXPECT_EQ(ListKindOfTag(kLikesPageTag), ListKind::kLikes);
  EXPECT_EQ(ListKindOfTag(kWorksPageTag), ListKind::kWorks);
  EXPECT_EQ(ListKindOfTag(kProfileTag), std::nullopt);
}

}  // namespace
}  // namespace shiliu
