#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Tags the blogger window asks for response bodies with: the blogger's profile and one
// page of the blogger's works list.
inline constexpr int kProfileTag = 1;
inline constexpr int kWorksPageTag = 2;

// Path markers of the two kinds of data response the blogger page makes.
inline constexpr char kProfilePathMarker[] = "/web/user/profile/other";
inline constexpr char kWorksPagePathMarker[] = "/web/aweme/post";

// The tags whose bodies are wanted for one response of the page: only responses of type
// exactly "XHR" count (a fetch() response, or the type spelled in another case, never
// does), and each marker the URL holds (case-sensitive) adds its tag, profile first, so
// a URL holding both gets both.
std::vector<int> CaptureTags(const std::string& url, const std::string& type);

}  // namespace shiliu
