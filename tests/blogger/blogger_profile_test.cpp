/*
 * Checks ReadBloggerProfile, which reads the "user" object of a profile answer into a
 * BloggerProfile, and HoldsBloggerProfile, which decides whether a parsed answer holds such an
 * object. Cases cover which id becomes the uid, absent counts, characters outside the basic plane,
 * and malformed answers.
 */
#include "blogger/blogger_profile.h"

#include <gtest/gtest.h>

#include "text/json_document.h"

namespace shiliu {
namespace {

// A profile answer shaped like the site's, with the given members of "user".
std::string ProfileAnswer(const std::string& userMembers) {
  return R"({"status_code":0,"extra":{"now":1699000000000},"user":{)" + userMembers + "}}";
}

const char kFullUser[] =
    R"("nickname":"小石榴","unique_id":"shiliu88","short_id":"12345","following_count":12,)"
    R"("total_favorited":987654321,"mplatform_followers_count":4567,"aweme_count":35,)"
    R"("signature":"每天一个视频\n欢迎关注","ip_location":"IP属地：云南",)"
    R"("avatar_168x168":{"uri":"168x168/a","url_list":["https://p3.example.test/a.jpeg?from=1\u0026s=2"]})";

TEST(BloggerProfileTest, ReadsEveryField) {
  const BloggerProfile profile = ReadBloggerProfile(ProfileAnswer(kFullUser));
  EXPECT_EQ(profile, (BloggerProfile{"小石榴", "shiliu88", "12", "987654321", "4567", 35,
                                     "每天一个视频\n欢迎关注", "IP属地：云南",
                                     "https://p3.example.test/a.jpeg?from=1&s=2"}));
}

// An empty or missing unique_id falls back to short_id, written as a string or a number. A
// short_id of "0" is unused when unique_id is present, and with neither field the uid is empty.
TEST(BloggerProfileTest, UidIsTheUniqueIdElseTheShortId) {
  const struct {
    std::string members;
    std::string uid;
  } cases[] = {
      {R"("unique_id":"","short_id":"12345")", "12345"},
      {R"("unique_id":"","short_id":12345)", "12345"},
      {R"("unique_id":"Ane08","short_id":"0")", "Ane08"},
      {R"("short_id":"777")", "777"},
      {R"("unique_id":"")", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadBloggerProfile(ProfileAnswer(c.members)).uid, c.uid) << c.members;
}

TEST(BloggerProfileTest, MissingCountsAreEmptyAndNoWorks) {
  const BloggerProfile profile = ReadBloggerProfile(ProfileAnswer(R"("nickname":"无计数")"));
  EXPECT_EQ(profile.nickname, "无计数");
  // Absent counts read as empty strings rather than "0", while the works count reads as 0.
  EXPECT_EQ(profile.followingCount, "");
  EXPECT_EQ(profile.favoritedCount, "");
  EXPECT_EQ(profile.followerCount, "");
  EXPECT_EQ(profile.totalWorks, 0);
  EXPECT_EQ(profile.avatarUrl, "");
}

TEST(BloggerProfileTest, NicknameOutsideTheBasicPlaneReadsAsQuestionMarks) {
  // Two mathematical bold italic letters, one escaped and one written out, around text.
  const BloggerProfile profile =
      ReadBloggerProfile(ProfileAnswer(R"("nickname":"\ud835\udc68石榴𝑩")"));
  // Each character outside the basic plane becomes two question marks, whether it is written as an
  // escaped surrogate pair or as raw UTF-8.
  EXPECT_EQ(profile.nickname, "??石榴??");
}

// Only an object under "user" counts, even an empty one. A null, a string, an array, cut-off JSON,
// empty text and HTML all fail.
TEST(BloggerProfileTest, OnlyAnswersWithAUserObjectAreProfiles) {
  const struct {
    std::string text;
    bool profile;
  } cases[] = {
      {ProfileAnswer(kFullUser), true},
      {R"({"user":{}})", true},
      {"", false},
      {"<html>验证码中间页</html>", false},
      {R"({"status_code":8,"user":null})", false},
      {R"({"user":"someone"})", false},
      {R"({"user":[1,2]})", false},
      {R"({"user":{"nickname":"cut off)", false},
  };
  for (const auto& c : cases) {
    JsonDocument answer;
    answer.Parse(c.text);
    EXPECT_EQ(HoldsBloggerProfile(answer), c.profile) << c.text;
  }
}

}  // namespace
}  // namespace shiliu
