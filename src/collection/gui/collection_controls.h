#pragma once

// Names of the collection window's controls used by its behaviour, as the form spells
// them, and the texts the behaviour shows; the names all three media windows share come
// from shared_control_names.h.

#include "ui/shared_control_names.h"

namespace shiliu::collection_controls {

using namespace shared_controls;

inline constexpr char kParseButton[] = "超级按钮_解析";
inline constexpr char kLinkLabel[] = "标签_解析";
inline constexpr char kLoadingPicture[] = "图片框_加载";

// The collection's summary.
inline constexpr char kEpisodesLabel[] = "透明标签_集数";
inline constexpr char kCollectionTitleLabel[] = "透明标签_合集标题";
inline constexpr char kAuthorLabel[] = "透明标签_作者";
inline constexpr char kCollectionCover[] = "图片框_合集封面";

// Detail labels of the tall (portrait) and the wide (landscape) picture areas, which show
// the episode of the last click.
inline constexpr char kPortraitDetail[] = "透明标签_详细";
inline constexpr char kLandscapeDetail[] = "透明标签_横详细";

inline constexpr char kEpisodeList[] = "超级列表框1";
// Columns of the episode list; column 0 holds only the check mark.
enum EpisodeColumn {
  kNumberColumn = 1,
  kTitleColumn,
  kCoverColumn,
  kVideoColumn,
  kMusicColumn,
  kStatusColumn,
  kOrientationColumn
};

inline constexpr char kSelectAllButton[] = "超级按钮_全选";
inline constexpr char kInvertButton[] = "超级按钮_反选";
inline constexpr char kExportButton[] = "超级按钮_导出";
inline constexpr char kImportButton[] = "超级按钮_导入";
inline constexpr char kImportDialog[] = "通用对话框1";

// Download buttons for videos, covers, music and all three.
inline constexpr char kDownloadVideoButton[] = "超级按钮_视频";
inline constexpr char kDownloadCoverButton[] = "超级按钮_封面";
inline constexpr char kDownloadMusicButton[] = "超级按钮_音频";
inline constexpr char kDownloadAllButton[] = "超级按钮_全部";

inline constexpr char kParseCaption[] = "合集解析";
inline constexpr char kBusyCaption[] = "解析中";
inline constexpr char kReparseHint[] = "点击 一键解析 可重新解析";

}  // namespace shiliu::collection_controls
