#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bilibili/bili_client.h"
#include "collection/collection_info.h"
#include "collection/episode_row.h"
#include "video/video_record.h"

namespace shiliu {

// What one pasted link leads to, resolved on the sites as the video and collection windows
// resolve it, without any window: a single work (a Douyin video or image post, a Bilibili
// video of one part) or a list of items (a Douyin collection, the parts of a Bilibili
// video, a Bilibili list), each item a row as the collection window's list holds it.

// Where the sites are and what the requests carry, as the settings give them (or as a
// caller replaces them).
struct LinkSites {
  std::string douyinSite;    // "抖音站点"
  std::string douyinCookie;  // "抖音CK"
  BiliClient bilibili;       // "B站站点", "B站短链", "哔哩CK"
  std::string serviceBase;   // "B站接口": single Bilibili videos go there when set
};

// A row of a list with the status word the list shows beside it ("已失效", "会员"; empty
// for a plain row).
struct ListedItem {
  EpisodeRow row;
  std::string status;
};

struct ResolvedLink {
  enum class Kind {
    kFailed,         // nothing came; message says why
    kVideo,          // a Douyin video: record
    kImagePost,      // a Douyin image post: record with its pictures
    kBilibiliVideo,  // a Bilibili video of one part: record with its two streams
    kCollection,     // a Douyin collection: summary and items
    kPartList,       // the parts of a Bilibili video: summary and items
    kBilibiliList,   // an uploader's videos, a favourites folder, a season, a series,
                     // a bangumi: summary and items
    kUserPage,       // a Douyin blogger's page, which only the home window visits
  };
  Kind kind = Kind::kFailed;
  std::string link;
  VideoRecord record;
  // The part a Bilibili video resolved here names (kBilibiliVideo), for its danmaku and
  // subtitles; none through the parsing service, which tells no ids.
  std::optional<BiliPartIds> part;
  CollectionInfo summary;
  std::vector<ListedItem> items;
  // Why nothing came (kFailed, kUserPage), or why a list stopped before its end (its items
  // found so far stay); the program's own words, as the windows show them.
  std::string message;

  bool isList() const {
    return kind == Kind::kCollection || kind == Kind::kPartList || kind == Kind::kBilibiliList;
  }
};

// What a refused blogger's page is told.
inline constexpr char kUserPageText[] = "已识别为 抖音博主主页 链接，请在 主页窗口 访问";

// Resolves the first web address of `text` on the route of its site (RouteOfLink): a
// Douyin link as the video window's 抖音 route does, a collection as the collection window
// does; a Bilibili list as the collection window lists it; through the parsing service
// when one is set; else a Bilibili video as its parts when it has two or more, else as the
// single video. No cover picture is fetched: a resolved link carries none, and a Douyin
// work's orientation (judged by its cover in the windows) stays portrait. Blocks; run it
// on a worker thread or a program's own thread.
ResolvedLink ResolveLink(const std::string& text, const LinkSites& sites);

}  // namespace shiliu
