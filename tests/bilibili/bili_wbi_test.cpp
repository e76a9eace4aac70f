/*
 * Checks WBI request signing: a mixin key is shuffled from the two keys, a key is taken from an
 * address, and the query is encoded, sorted, stamped with wts and signed with w_rid. Also checks
 * WbiKeyCache, which keeps fetched keys for one day string and fetches again only on a new day, on
 * a forced refresh, or after an empty fetch.
 */
#include "bilibili/bili_wbi.h"

#include <gtest/gtest.h>

#include "bilibili/wbi_key_cache.h"

namespace shiliu {
namespace {

// Keys, time stamps and expected signatures below were computed apart from this code
// (the shuffle table and MD5 in a short script).
const WbiKeys kKeys{"7cd084941338484aae1ad9425b84077c", "4932caff0ff746eab6f01bf08b70ac45"};

TEST(BiliWbiTest, MixinKeyShufflesBothKeys) {
  EXPECT_EQ(WbiMixinKey(kKeys), "ea1db124af3c7062474693fa704f4ff8");
  // When the second key is too short, the mixin is empty rather than built from a partial key.
  EXPECT_EQ(WbiMixinKey({"7cd084941338484aae1ad9425b84077c", "4932"}), "");
}

// The key is the file name without its directories or ".png" extension. Text without those parts
// is returned unchanged, and empty text gives empty.
TEST(BiliWbiTest, KeyIsTheFileNameOfTheNavAddress) {
  EXPECT_EQ(WbiKeyFromAddress("https://i0.hdslb.com/bfs/wbi/7cd084941338484aae1ad9425b84077c.png"),
            "7cd084941338484aae1ad9425b84077c");
  EXPECT_EQ(WbiKeyFromAddress("4932caff0ff746eab6f01bf08b70ac45"),
            "4932caff0ff746eab6f01bf08b70ac45");
  EXPECT_EQ(WbiKeyFromAddress(""), "");
}

TEST(BiliWbiTest, SignsTheWorkedExample) {
  const std::string mixin = WbiMixinKey(kKeys);
  // Parameters come out sorted by name with wts placed in that order, while w_rid is appended
  // last, outside the sort.
  EXPECT_EQ(WbiSignedQuery({{"foo", "114"}, {"bar", "514"}, {"zab", "1919810"}}, mixin, 1702204169),
            "bar=514&foo=114&wts=1702204169&zab=1919810&w_rid=8f6f2b5b3d485fe1886cec6a0be8c5d4");
}

TEST(BiliWbiTest, DropsReservedMarksAndEncodesTheRest) {
  const std::string mixin = WbiMixinKey(kKeys);
  // The characters !'()* are removed from values, and a space becomes %20. "/" and the UTF-8 bytes
  // of non-ASCII text are percent-encoded.
  EXPECT_EQ(WbiSignedQuery({{"bvid", "BV1xx411c7mD"},
                            {"cid", "123"},
                            {"fnval", "4048"},
                            {"fourk", "1"},
                            {"title", "a b(c)!*'/中"}},
                           mixin, 1700000000),
            "bvid=BV1xx411c7mD&cid=123&fnval=4048&fourk=1&title=a%20bc%2F%E4%B8%AD"
            "&wts=1700000000&w_rid=9ccae5d4e065be9126b31f3cccd2354c");
  // Letters, digits and "-_.~" pass through unchanged, while "+", "&" and "=" are encoded.
  EXPECT_EQ(WbiEncode("AZaz09-_.~ +&="), "AZaz09-_.~%20%2B%26%3D");
}

TEST(WbiKeyCacheTest, FetchesOncePerDayAndOnRefresh) {
  WbiKeyCache cache;
  int fetches = 0;
  const auto fetch = [&] {
    ++fetches;
    return WbiKeys{"img" + std::to_string(fetches), "sub"};
  };
  EXPECT_EQ(cache.keys("2026-12-12", fetch).imgKey, "img1");
  EXPECT_EQ(cache.keys("2026-12-12", fetch).imgKey, "img1");
  EXPECT_EQ(cache.keys("2026-12-13", fetch).imgKey, "img2");
  // The third argument forces a fetch even on a day already cached, which is why the count reaches
  // 3.
  EXPECT_EQ(cache.keys("2026-12-13", fetch, true).imgKey, "img3");
  EXPECT_EQ(fetches, 3);
}

TEST(WbiKeyCacheTest, FailedFetchKeepsNothingAndTriesAgain) {
  WbiKeyCache cache;
  int fetches = 0;
  // Empty keys are not cached, so the next call on the same day fetches again.
  EXPECT_TRUE(cache
                  .keys("2026-12-12",
                        [&] {
                          ++fetches;
                          return WbiKeys{};
                        })
                  .empty());
  EXPECT_EQ(cache
                .keys("2026-12-12",
                      [&] {
                        ++fetches;
                        return WbiKeys{"i", "s"};
                      })
                .imgKey,
            "i");
  EXPECT_EQ(fetches, 2);
}

}  // namespace
}  // namespace shiliu
