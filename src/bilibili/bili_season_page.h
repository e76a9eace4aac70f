#pragma once

#include <string>
#include <string_view>

#include "bilibili/bili_error.h"
#include "bilibili/bili_list_page.h"

namespace shiliu {

// Reads a page of a season (x/polymer/web-space/seasons_archives_list): the videos of
// data.archives[], the season's name, cover and total from data.meta, and the paging of
// data.page {page_num, page_size, total}: more pages while page_num × page_size < total.
BiliResult<BiliListPage> ReadSeasonPage(std::string_view body);

// Reads a page of a series (x/series/archives): the videos of data.archives[] and the
// paging of data.page {num, size, total}. The answer names no title.
BiliResult<BiliListPage> ReadSeriesPage(std::string_view body);

// The name of a series (x/series/series: data.meta.name).
BiliResult<std::string> ReadSeriesName(std::string_view body);

}  // namespace shiliu
