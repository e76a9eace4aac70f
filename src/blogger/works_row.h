#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Columns of the works list "超级列表框_作品" (column 0 holds the row's check box).
inline constexpr int kWorksNumberColumn = 1;
inline constexpr int kWorksTitleColumn = 2;
inline constexpr int kWorksCoverColumn = 3;
inline constexpr int kWorksVideoColumn = 4;
inline constexpr int kWorksMusicColumn = 5;
inline constexpr int kWorksStatusColumn = 6;
inline constexpr int kWorksOrientationColumn = 7;

// Title of a work whose description is empty, and the status of a row as it is added.
inline constexpr char kUntitledWork[] = "无题";
inline constexpr char kWorksStandbyStatus[] = "待命";

// One work of a blogger as its row of the works list holds it, one field per column.
// The row number is not part of it: the list gives each row its place as it is added.
struct WorksRow {
  std::string title;
  std::string coverUrl;
  std::string videoUrl;
  std::string musicUrl;
  std::string status = kWorksStandbyStatus;
  std::string orientation;  // "0" portrait (higher than wide), "1" otherwise
  // The pictures of an image post, in order; empty for a video.
  std::vector<std::string> imageUrls{};

  bool operator==(const WorksRow&) const = default;
};

}  // namespace shiliu
