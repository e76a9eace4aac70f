#include "links/marker_cuts.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

struct CutCase {
  const char* what;
  std::string answer;
  std::string id;
  LinkKind kind;  // kUnknown: no cut finds anything
};

TEST(MarkerCutsTest, VideoWindowCutsTheIdentifierOutOfTheShareLinkAnswer) {
  const CutCase cases[] = {
      {"video redirect",
       "<a href=\"https://www.iesdouyin.com/share/video/7312345678901234567/?region=CN&mid="
       "7312345000000000001&u_code=0&titleType=title&from_ssr=1&app=aweme\">Found</a>.\n\n",
       "7312345678901234567", LinkKind::kWork},
      {"video form wins over a later collection form",
       "<a href=\"https://www.iesdouyin.com/share/video/7300000000000000001/?region=CN\">Found"
       "</a><!-- share/mix/detail/7211111111111111111/?schema_type=24 -->",
       "7300000000000000001", LinkKind::kWork},
      {"collection redirect",
       "<a href=\"https://www.iesdouyin.com/share/mix/detail/7211111111111111111/?schema_type="
       "24&object_id=7211111111111111111&from_ssr=1\">Found</a>.",
       "7211111111111111111", LinkKind::kCollection},
      {"url-encoded video path inside a page",
       "<script>%7B%22canonical%22%3A%22https%3A%2F%2Fwww.douyin.com%2Fvideo%2F"
       "7399999999999999999%22%2C%22app_name%22%3A%22douyin%22%7D</script>",
       "7399999999999999999", LinkKind::kWork},
      {"user link", "<a href=\"https://www.iesdouyin.com/share/user/73838190950?u_code=1\">", "",
       LinkKind::kUnknown},
      {"newer collection link form",
       "<a href=\"https://www.douyin.com/collection/6942073511762462728?previous_page=app\">", "",
       LinkKind::kUnknown},
      {"left marker without its right marker", "https://www.douyin.com/video/7312345678901234567",
       "", LinkKind::kUnknown},
      {"empty answer (request failed)", "", "", LinkKind::kUnknown},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<DouyinLink> cut = CutMarkers(c.answer, kVideoWindowCuts);
    ASSERT_EQ(cut.has_value(), c.kind != LinkKind::kUnknown);
    if (!cut) continue;
    EXPECT_EQ(cut->id, c.id);
    EXPECT_EQ(cut->kind, c.kind);
    EXPECT_TRUE(cut->byMarkerCut);
  }
}

TEST(MarkerCutsTest, CollectionWindowCutsTheCollectionFormOnly) {
  const CutCase cases[] = {
      {"collection redirect",
       "<a href=\"https://www.iesdouyin.com/share/mix/detail/7211111111111111111/?schema_type=24"
       "&object_id=7211111111111111111\">Found</a>.",
       "7211111111111111111", LinkKind::kCollection},
      {"video redirect", "<a href=\"https://www.iesdouyin.com/share/video/73/?region=CN\">", "",
       LinkKind::kUnknown},
      {"newer collection form without the markers",
       "https://www.douyin.com/collection/6942073511762462728?previous_page=app_code_link", "",
       LinkKind::kUnknown},
      {"no answer", "", "", LinkKind::kUnknown},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<DouyinLink> cut = CutMarkers(c.answer, kCollectionWindowCuts);
    ASSERT_EQ(cut.has_value(), c.kind != LinkKind::kUnknown);
    if (cut) {
      EXPECT_EQ(cut->id, c.id);
    }
  }
}

}  // namespace
}  // namespace shiliu
