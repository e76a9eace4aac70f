#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shiliu {

// One step of a member-access path: a member of an object or an element of an array.
struct JsonPathStep {
  bool isIndex = false;
  std::string name;  // the member's name when !isIndex
  size_t index = 0;  // the element's index when isIndex; SIZE_MAX when the digits overflow
};

// Reads a path written in script member-access notation: "app.videoDetail.desc",
// "user['avatar_168x168']['url_list'][0]", "['标题']". A name is made of letters
// (any non-ASCII character counts as one), digits, "_" and "$", and does not start with a
// digit; it comes first without a dot and later after one. A bracket holds decimal digits
// (an index) or a name in single or double quotes (any characters; a backslash escapes the
// next one). The empty path is the root and has no steps. Returns nothing for text that is
// not such a path.
std::optional<std::vector<JsonPathStep>> ParseJsonPath(std::string_view path);

}  // namespace shiliu
