#pragma once

#include <string_view>

#include "bilibili/bili_error.h"
#include "bilibili/bili_list_page.h"

namespace shiliu {

// The size of a favourites page: the site answers at most 20 a page.
inline constexpr int kFavouritesPageSize = 20;

// Reads a page of a favourites folder (x/v3/fav/resource/list): the folder's facts from
// data.info (title, cover, owner "upper.name", media_count), its videos from data.medias
// (null for an empty folder; audio and collected seasons are left out), more pages while
// data.has_more. A video gone from the site ("attr" other than 0, titled "已失效视频")
// is listed as dead. "page" tells the parts of each video.
BiliResult<BiliListPage> ReadFavouritesPage(std::string_view body);

}  // namespace shiliu
