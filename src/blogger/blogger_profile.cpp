/*
 * Turns a blogger's profile answer into BloggerProfile by reading fixed JSON paths, and tells an
 * answer whose "user" is an object apart from anything else. Counts stay as digit text, except the
 * works count, which becomes a number.
 */
#include "blogger/blogger_profile.h"

#include "text/json_document.h"
#include "video/integer_text.h"

namespace shiliu {

namespace {

// A count as the digits of its number; empty when the member is absent.
std::string CountAt(const JsonDocument& answer, const std::string& path) {
  return answer.GetMember(path).ToText();
}

}  // namespace

bool HoldsBloggerProfile(const JsonDocument& answer) {
  // Compares with the text GetText gives an object member, so only an object under "user" passes.
  return answer.GetText("user") == "[object Object]";
}

BloggerProfile ReadBloggerProfile(const std::string& answerText) {
  JsonDocument answer;
  answer.Parse(answerText);
  BloggerProfile profile;
  profile.nickname = answer.GetText("user.nickname");
  profile.uid = answer.GetText("user['unique_id']");
  // Falls back to the short id when unique_id is absent or empty.
  if (profile.uid.empty()) profile.uid = answer.GetText("user['short_id']");
  profile.followingCount = CountAt(answer, "user['following_count']");
  profile.favoritedCount = CountAt(answer, "user['total_favorited']");
  profile.followerCount = CountAt(answer, "user['mplatform_followers_count']");
  // An absent count gives empty text, which IntegerOfText turns into the 0 the header promises.
  profile.totalWorks = IntegerOfText(CountAt(answer, "user['aweme_count']"));
  profile.signature = answer.GetText("user.signature");
  profile.ipLocation = answer.GetText("user['ip_location']");
  profile.avatarUrl = answer.GetText("user['avatar_168x168']['url_list'][0]");
  return profile;
}

}  // namespace shiliu
