#include "collection/gui/collection_list.h"

#include <QUrl>
#include <string>
#include <vector>

#include "app/download_names.h"
#include "app/file_checks.h"
#include "app/media_kinds.h"
#include "bilibili/bili_client.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_downloads.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/cover_loader.h"
#include "collection/gui/episode_list_rows.h"
#include "collection/part_download.h"
#include "collection/video_parts.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "video/image_post.h"
#include "video/integer_text.h"
#include "video/video_record.h"

namespace shiliu {

using namespace collection_controls;

namespace {

constexpr char kDownloadHint[] = "看到前面那个 口 了没 ? 选择它 再点 相对应的 下载";
constexpr char kPartNotSavedText[] =
    "该分P的视频还没有下载。\r\n请勾选它，点 下载视频，下载完成后再双击播放。";

}  // namespace

CollectionList::CollectionList(CollectionWindow& window, CoverLoader& covers,
                               const CollectionDownloads& downloads)
    : m_window(window), m_covers(covers), m_downloads(downloads) {}

int CollectionList::currentEpisodeRow() const {
  const ui::Form& form = m_window.form();
  const int row = form.currentRow(kEpisodeList);
  if (row < 0 || form.cellText(kEpisodeList, row, kNumberColumn).empty()) return -1;
  return row;
}

void CollectionList::onClick() {
  const int row = currentEpisodeRow();
  if (row < 0) return;
  ui::Form& form = m_window.form();
  const std::pair<const char*, int> fields[] = {{kTitleLabel, kTitleColumn},
                                                {kCoverLabel, kCoverColumn},
                                                {kVideoLabel, kVideoColumn},
                                                {kMusicLabel, kMusicColumn}};
  for (const auto& [label, column] : fields)
    form.setText(label, form.cellText(kEpisodeList, row, column));
  // An image post's video label says so.
  const std::vector<std::string> pictures = ReadImageList(form.rowData(kEpisodeList, row));
  if (!pictures.empty()) form.setText(kVideoLabel, ImagePostSummary(pictures.size()));
  const int orientation = IntegerOfText(form.cellText(kEpisodeList, row, kOrientationColumn));
  // Pressing the parse button next parses the whole collection again.
  ui::SetClipboardText(form.text(kLinkLabel));

  // The cover goes into the box that fits the episode's shape, the hint into the other.
  const std::string cover = form.text(kCoverLabel);
  const bool portrait = orientation == kPortrait && !cover.empty();
  std::string detail = kReparseHint;
  const std::string stream = m_downloads.savedStream(row);
  if (!stream.empty()) detail += std::string("\r\n\r\n") + kVideoMedia.savedLine + stream;
  form.setText(kLandscapeDetail, portrait ? detail : "");
  form.setText(kPortraitDetail, portrait ? "" : detail);
  m_covers.clear(portrait ? kLandscapePicture : kPortraitPicture);
  const bool part = IsPartRow(EpisodeRowAt(form, row));
  m_covers.show(portrait ? kPortraitPicture : kLandscapePicture, cover,
                part ? BiliHeaderText() : std::string());
}

std::string CollectionList::savedPartVideo(int row) const {
  const ui::Form& form = m_window.form();
  const EpisodeRow part = EpisodeRowAt(form, row);
  const std::string folder = DownloadFolderFor(form.text(kCollectionTitleLabel));
  const std::string file = PartItems(part, EpisodeDownloadType::kVideo, folder, row).front().path;
  return FileExists(file)
             ? QUrl::fromLocalFile(QString::fromStdString(file)).toString().toStdString()
             : std::string();
}

void CollectionList::onDoubleClick() {
  const int row = currentEpisodeRow();
  if (row < 0) return;
  ui::Form& form = m_window.form();
  const int orientation = IntegerOfText(form.cellText(kEpisodeList, row, kOrientationColumn));
  // The preceding click has put the episode's video address into its label. An image
  // post plays its music, unseen, so that its cover stays in sight.
  const bool imagePost = !form.rowData(kEpisodeList, row).empty();
  std::string video =
      imagePost ? form.cellText(kEpisodeList, row, kMusicColumn) : form.text(kVideoLabel);
  // A part's streams only answer with the site's headers, which the player cannot send:
  // it plays the part's saved video, once there is one.
  if (IsPartRow(EpisodeRowAt(form, row))) {
    video = savedPartVideo(row);
    if (video.empty()) {
      ui::ShowMessage(kPartNotSavedText, ui::kMessageInformation, kNoticeTitle, form.window());
      return;
    }
  }
  m_window.setPlaybackStarting(true);
  PlayerControl& player = orientation == kPortrait && !video.empty() ? m_window.portraitPlayer()
                                                                     : m_window.landscapePlayer();
  player.setPlayCount(1);
  player.setUrl(video);
  if (!imagePost) player.show();
  m_window.setPlaybackStarting(false);
}

void CollectionList::onRightClick() {
  if (currentEpisodeRow() < 0) return;
  ui::Form& form = m_window.form();
  ui::ShowMessage(kDownloadHint, ui::kMessageInformation, kNoticeTitle, form.window());
}

void CollectionList::selectAll() {
  ui::Form& form = m_window.form();
  for (int row = 0; row < form.rowCount(kEpisodeList); ++row)
    form.setRowChecked(kEpisodeList, row, true);
}

void CollectionList::invertSelection() {
  ui::Form& form = m_window.form();
  for (int row = 0; row < form.rowCount(kEpisodeList); ++row)
    form.setRowChecked(kEpisodeList, row, !form.isRowChecked(kEpisodeList, row));
}

}  // namespace shiliu
