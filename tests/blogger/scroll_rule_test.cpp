#include "blogger/scroll_rule.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(ScrollRuleTest, StopsWhenEnoughPagesOrAllWorksAreCaptured) {
  const struct {
    int pages, wanted, total;
    bool profile, done;
  } cases[] = {
      {0, 5, 35, true, false},  // nothing yet: only the step limit ends it
      {0, 0, 0, false, false},   {1, 5, 35, true, false},   // 20 < 35
      {2, 5, 35, true, true},                               // 40 is not below 35
      {1, 2, 1000, true, false}, {2, 2, 1000, true, true},  // the pages wanted
      {1, 5, 0, true, true},                                // no count in the profile
      {1, 5, 1000, false, true},                            // no profile
      {3, 0, 1000, true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScrollingDone(c.pages, c.wanted, c.total, c.profile), c.done)
        << c.pages << "/" << c.wanted << " of " << c.total << " profile " << c.profile;
}

TEST(ScrollRuleTest, OtherListsStopAtThePagesWantedOrTheirEnd) {
  const struct {
    int pages, wanted;
    bool hasMore, done;
  } cases[] = {
      {0, 2, true, false}, {1, 2, true, false}, {2, 2, true, true},
      {1, 2, false, true},  // the list ended
      {0, 2, false, true},  // refused or empty: nothing will come
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListScrollingDone(c.pages, c.wanted, c.hasMore), c.done)
        << c.pages << "/" << c.wanted << " more " << c.hasMore;
}

}  // namespace
}  // namespace shiliu
