#pragma once

#include <string_view>

#include "bilibili/bili_error.h"
#include "bilibili/bili_list_page.h"

namespace shiliu {

// Reads a page of an uploader's videos (x/space/wbi/arc/search): data.list.vlist[] and
// data.page {pn, ps, count}; more pages follow while pn × ps < count. The title is
// "<uploader>的投稿", the uploader named by the videos' "author".
BiliResult<BiliListPage> ReadSpacePage(std::string_view body);

}  // namespace shiliu
