#pragma once

#include <string>

namespace shiliu {

class JsonDocument;

// What the blogger window shows of a blogger's profile answer. Texts are as GetText gives
// them; the counts are the numbers' digits, empty when the answer lacks them.
struct BloggerProfile {
  std::string nickname;
  // The unique id, or the short id when the unique id is empty.
  std::string uid;
  std::string followingCount;
  std::string favoritedCount;
  std::string followerCount;
  // The number of works; 0 when the answer lacks it.
  int totalWorks = 0;
  std::string signature;
  std::string ipLocation;
  std::string avatarUrl;

  bool operator==(const BloggerProfile&) const = default;
};

// True when the answer carries a blogger ("user" is an object). Anything else (an empty
// or cut-off body, an error page, JSON of another shape) is no profile.
bool HoldsBloggerProfile(const JsonDocument& answer);

// The profile fields of a profile answer; a text that is no profile gives empty fields.
BloggerProfile ReadBloggerProfile(const std::string& answerText);

}  // namespace shiliu
