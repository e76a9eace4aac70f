#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "collection/collection_info.h"
#include "collection/episode_row.h"

namespace shiliu {

// The collection data file "数据.ini" (GBK, CR LF). Section "合集信息" holds, in this
// order, "标题", "作者", "集数", "原链" and "封面"; section "集数详情" holds one key per
// episode, "集数" and the episode's number, whose value is the compact JSON object
// {"集":[..],"标题":[..],"封面":[..],"视频":[..],"音频":[..],"横竖":[..]}, each member an
// array of one text; an image post's episode adds "图集", the array of its picture
// addresses. The collection identifier and the row statuses are not stored.
class CollectionDataFile {
 public:
  static constexpr char kFileName[] = "数据.ini";

  // What a data file restores: the summary and the episodes in list order, the highest
  // number first.
  struct Contents {
    CollectionInfo info;
    std::vector<EpisodeRow> episodes;
  };

  // The whole file's bytes for the summary and the episodes, keys in the given order.
  // Without episodes only section "合集信息" is written. An episode whose key could not
  // be read back (its number holds "=" or a line break) is left out.
  static std::string Compose(const CollectionInfo& info, const std::vector<EpisodeRow>& episodes);

  // Replaces the file at path (UTF-8) by Compose's bytes, whole or not at all. False when
  // it cannot be written.
  static bool Write(const std::string& path, const CollectionInfo& info,
                    const std::vector<EpisodeRow>& episodes);

  // Reads a data file's bytes. The total is the leading whole number of "集数" (0 when
  // there is none). Episodes are read from the keys "集数1" to "集数" + total that exist
  // (only those, so a huge total costs nothing); a value that is not JSON or lacks "集"
  // is skipped. Bytes that are no such file give empty texts, total 0 and no episodes.
  static Contents Parse(std::string_view bytes);

  // Parse of the file at path; a missing or unreadable file reads as empty bytes.
  static Contents Read(const std::string& path);

  // The JSON text stored for one episode.
  static std::string EpisodeText(const EpisodeRow& episode);
};

}  // namespace shiliu
