#pragma once

#include <string_view>

#include "links/douyin_link.h"

namespace shiliu {

// What a web address leads to, read from its host, path and query alone, without asking
// the site. On the Douyin hosts (v.douyin.com, www.douyin.com, m.douyin.com,
// www.iesdouyin.com, iesdouyin.com):
// - a "modal_id=<id>" query on any path is the work it opens (also on a user's page);
// - "/video|note|slides/<id>", with or without "/share" in front, is a work;
// - "/collection/<id>", "/mix/detail/<id>" and "/share/mix/detail/<id>" a collection;
// - "/user/<sec_uid>" and "/share/user/...?sec_uid=<sec_uid>" a user;
// - music, hashtag and search pages (without modal_id) and live rooms are understood but
//   not supported, as is everything on the live hosts.
// Ids are 15 to 20 digits, a sec_uid is letters, digits, "_" and "-"; a form whose id
// does not fit is not that form. A host name of another site gives kUnsupported naming
// it; everything else (short links, other Douyin pages, IP addresses) is kUnknown.
DouyinLink ReadLinkForm(std::string_view address);

// Whether the link reader should ask for `target` to learn where it leads: a short link
// on v.douyin.com, or another address of the short-link site that was just asked
// (`requested`), which redirects on.
bool IsShortLink(std::string_view target, std::string_view requested);

}  // namespace shiliu
