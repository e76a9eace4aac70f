#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bilibili/bili_error.h"

namespace shiliu {

// One video (or bangumi episode) of a list page.
struct BiliListItem {
  std::string bvid;
  std::string title;
  std::string cover;  // an https address
  int parts = 0;      // the video's parts when the list says (favourites), else 0
  bool dead = false;  // a favourite whose video is gone ("已失效视频")
  // Bangumi episodes only: the episode id (digits) and its badge ("会员", "付费", "限免").
  std::string episodeId;
  std::string badge;
};

// One page of a list: the list's own facts, as far as the page tells them, and its items.
struct BiliListPage {
  std::string title;   // the list's name
  std::string author;  // the uploader or owner, when the page names one
  std::string cover;
  int total = 0;         // videos in the whole list, when the page says
  bool hasMore = false;  // whether a next page holds more
  std::vector<BiliListItem> items;
};

// The payload of a list answer, its member `member` ("data", or "result" for bangumi), as
// an object; *error and *apiCode tell when the answer refused or could not be read.
nlohmann::json ListPayload(std::string_view body, const char* member, BiliError* error,
                           int* apiCode);

// Covers come as "http://…" or "//…"; the hosts serve https.
std::string HttpsAddress(std::string address);

}  // namespace shiliu
