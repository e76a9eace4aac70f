/*
 * Checks DedupeWorks, which takes one text per row and returns the indices of the rows whose text
 * occurs inside the texts kept before them. The first of any repeat stays, and empty texts are
 * dropped only once a non-empty text has been kept.
 */
#include "blogger/dedupe_works.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(DedupeWorksTest, RemovesRowsWhoseTextOccursInTheTextsKeptBefore) {
  const struct {
    const char* what;
    std::vector<std::string> texts;
    std::vector<int> doomed;
  } cases[] = {
      {"no rows", {}, {}},
      {"distinct", {"https://v/a1", "https://v/b2", "https://v/c3"}, {}},
      {"repeat keeps the first", {"https://v/a1", "https://v/b2", "https://v/a1"}, {2}},
      {"repeats across pages", {"u1", "u2", "u1", "u2", "u3", "u1"}, {2, 3, 5}},
      {"inside one earlier text", {"https://v/abc", "v/ab"}, {1}},
      {"spans two earlier texts", {"https://v/aa", "https://v/bb", "aahttps"}, {2}},
      {"empty texts before the first address stay",
       {"", "", "https://v/a1", "", "https://v/b2"},
       {3}},
      {"all empty", {"", "", ""}, {}},
      {"case matters", {"https://v/AB", "https://v/ab"}, {}},
      {"chinese", {"视频地址一", "视频地址二", "址一视"}, {2}},
  };
  for (const auto& c : cases) EXPECT_EQ(DedupeWorks(c.texts), c.doomed) << c.what;
}

TEST(DedupeWorksTest, MatchesOnlyAtCharacterBoundaries) {
  // The last two bytes of "中" start inside a character: never found, so that row stays.
  const std::string zhong = "中";
  // zhong.substr(1) is the last two bytes of 中. These bytes occur inside 中文 but never at a
  // character start, so the row stays. "文" starts at a character boundary and is removed.
  EXPECT_EQ(DedupeWorks({zhong + "文", zhong.substr(1)}), std::vector<int>{});
  EXPECT_EQ(DedupeWorks({zhong + "文", "文"}), std::vector<int>{1});
}

}  // namespace
}  // namespace shiliu
