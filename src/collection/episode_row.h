#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Status texts of an episode row: as added, after a download that left the complete file,
// after one that found the complete file already there, after one that did not get it,
// and after one stopped by the user (its partial file stays for a later resume).
inline constexpr char kStandbyStatus[] = "待命";
inline constexpr char kDownloadedStatus[] = "已下载";
inline constexpr char kPresentStatus[] = "已存在";
inline constexpr char kFailedStatus[] = "失败";
inline constexpr char kStoppedStatus[] = "已停止";

// One episode of a collection as its list row holds it: every field is the text of one
// column (1 number, 2 title, 3 cover, 4 video, 5 music, 7 orientation). The status
// (column 6) belongs to the list alone and is not part of the record.
struct EpisodeRow {
  std::string number;
  std::string title;
  std::string coverUrl;
  std::string videoUrl;
  std::string musicUrl;
  std::string orientation;  // "1" landscape, "0" portrait or square
  // The pictures of an image post, in order; empty for a video.
  std::vector<std::string> imageUrls{};

  bool operator==(const EpisodeRow&) const = default;
};

}  // namespace shiliu
