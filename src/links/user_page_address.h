#pragma once

#include <string>
#include <string_view>

namespace shiliu {

// A blogger's home page on the Douyin web site: the site's origin (a final "/" is
// ignored), "/user/" and the user's sec_uid.
std::string UserPageAddress(std::string_view site, std::string_view secUid);

}  // namespace shiliu
