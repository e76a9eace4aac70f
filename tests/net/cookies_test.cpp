#include "net/cookies.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(ExtractSetCookies, KeepsNameAndValueOfLinesWithAttributes) {
  EXPECT_EQ(ExtractSetCookies({"Set-Cookie: a=1; Path=/", "Content-Type: text/html",
                               "set-cookie: b=2; Secure", "SET-COOKIE:c=3;"}),
            "a=1; b=2; c=3");
  // A cookie without any attribute contributes nothing.
  EXPECT_EQ(ExtractSetCookies({"Set-Cookie: a=1", "X-Set-Cookie: b=2; Path=/"}), "");
  EXPECT_EQ(ExtractSetCookies({}), "");
}

struct MergeCase {
  const char* oldCookies;
  const char* newCookies;
  const char* merged;
};

class MergeCookiesTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeCookiesTest, GivesMergedTextInBothResultAndOldVariable) {
  std::string oldCookies = GetParam().oldCookies;
  std::string newCookies = GetParam().newCookies;
  EXPECT_EQ(MergeCookies(oldCookies, newCookies), GetParam().merged);
  EXPECT_EQ(oldCookies, GetParam().merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeCookiesTest,
    ::testing::Values(
        // New values come first and replace old ones of the same name.
        MergeCase{"a=1; b=2", "b=3; c=4", "b=3; c=4; a=1"},
        // A deleted cookie goes, and the old value it shadowed does not come back.
        MergeCase{"a=1; b=2", "b=deleted", "a=1"}, MergeCase{"", "x=1", "x=1"},
        MergeCase{"x=1", "", "x=1"}, MergeCase{"", "", ""},
        // A trailing semicolon is no empty item; spaces around the texts are ignored.
        MergeCase{"a=1;", "", "a=1"}, MergeCase{"  a=1; b=2  ", " c=3; ", "c=3; a=1; b=2"},
        // Items joined without a space stay one item, named by its first part.
        MergeCase{"a=1;b=2", "a=9", "a=9"},
        // Repeats of one name keep the first; exact repeats go.
        MergeCase{"a=1; a=1", "", "a=1"}, MergeCase{"a=1; a=2", "", "a=1"},
        // Names are compared with case and trimmed.
        MergeCase{"A=1", "a=2", "a=2; A=1"}, MergeCase{" a =1", "a=2", "a=2"},
        // An item without "=" is named by the whole item.
        MergeCase{"flag; a=1", "flag", "flag; a=1"},
        // An empty item between separators is kept once.
        MergeCase{"a=1; ; b=2", "", "a=1; ; b=2"}));

TEST(MergeCookies, TrimsTheNewCookieVariable) {
  std::string oldCookies = "a=1";
  std::string newCookies = "  b=2  ";
  MergeCookies(oldCookies, newCookies);
  EXPECT_EQ(newCookies, "b=2");
}

}  // namespace
}  // namespace shiliu
