/*
 * Fills and handles the history list. AddRow inserts each record at row 0 with its picture list as
 * row data. A click rebuilds a VideoRecord from the row's cells, shows it through ShowResultLabels
 * and fetches its cover on a worker; a double click plays the shown result or its pictures; a
 * right click starts DownloadCurrentMedia with the video box checked. Double and right clicks read
 * the result labels, which hold what the last click showed, not the current row's cells.
 */
#include "video/gui/video_history_list.h"

#include <string>

#include "net/url_read.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/worker.h"
#include "video/bilibili_route.h"
#include "video/gui/picture_show.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/shown_result.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_downloads.h"
#include "video/gui/video_window.h"
#include "video/image_post.h"
#include "video/integer_text.h"
#include "video/video_record.h"

namespace shiliu {

using namespace video_controls;

namespace {

enum Column { kNumber, kTitle, kCover, kVideo, kMusic, kLink, kOrientation };

constexpr char kReparseHint[] = "点击 一键解析 可重新解析";
constexpr char kChooseFirstText[] = "请先 左单击 选择后再 右单击 下载";
constexpr char kDownloadingText[] = "正在下载中...\r\n\r\n";

}  // namespace

VideoHistoryList::VideoHistoryList(VideoWindow& window, VideoDownloads& downloads,
                                   PictureShow& pictures)
    : m_window(window), m_downloads(downloads), m_pictures(pictures) {}

void VideoHistoryList::AddRow(ui::Form& form, const VideoRecord& record, int number) {
  // Row 0 is the top, so the newest record appears first; the returned index is used for every
  // cell.
  int row = form.insertRow(kHistoryList, 0);
  form.setCellText(kHistoryList, row, kNumber, std::to_string(number));
  form.setCellText(kHistoryList, row, kTitle, record.title);
  form.setCellText(kHistoryList, row, kCover, record.coverUrl);
  form.setCellText(kHistoryList, row, kVideo, record.videoUrl);
  form.setCellText(kHistoryList, row, kMusic, record.musicUrl);
  form.setCellText(kHistoryList, row, kLink, record.originalLink);
  // Stored as text and read back with IntegerOfText on click.
  form.setCellText(kHistoryList, row, kOrientation, std::to_string(record.orientation));
  form.setRowData(kHistoryList, row, ImageListText(record.imageUrls));
}

bool VideoHistoryList::currentRowIsEmpty() const {
  ui::Form& form = m_window.form();
  return form.cellText(kHistoryList, form.currentRow(kHistoryList), kTitle).empty();
}

void VideoHistoryList::onClick() {
  if (currentRowIsEmpty()) return;
  ui::Form& form = m_window.form();
  int row = form.currentRow(kHistoryList);
  VideoRecord shown;
  shown.title = form.cellText(kHistoryList, row, kTitle);
  shown.coverUrl = form.cellText(kHistoryList, row, kCover);
  shown.videoUrl = form.cellText(kHistoryList, row, kVideo);
  shown.musicUrl = form.cellText(kHistoryList, row, kMusic);
  shown.imageUrls = ReadImageList(form.rowData(kHistoryList, row));
  // Any picture show still running is stopped before the labels change.
  m_pictures.stop();
  ShowResultLabels(m_window, shown);
  form.setText(kLinkLabel, form.cellText(kHistoryList, row, kLink));
  int orientation = IntegerOfText(form.cellText(kHistoryList, row, kOrientation));
  m_window.state().setOrientation(orientation);
  // The link goes to the clipboard, which a following parse click reads, as the hint says.
  ui::SetClipboardText(form.text(kLinkLabel));

  // A portrait result with a cover shows it in the tall area, anything else in the wide
  // one; the hint goes into the other area's label.
  std::string cover = form.text(kCoverLabel);
  // Example: a portrait result with an empty cover still goes to the wide area and gets its hint
  // in kPortraitDetail.
  bool portrait = orientation == kPortrait && !cover.empty();
  const char* picture = portrait ? kPortraitPicture : kLandscapePicture;
  form.setText(kLandscapeDetail, portrait ? kReparseHint : "");
  form.setText(kPortraitDetail, portrait ? "" : kReparseHint);
  // Both pictures are cleared so no earlier cover stays up while the new one loads.
  form.setPicture(kPortraitPicture, "");
  form.setPicture(kLandscapePicture, "");

  // The cover comes from the network: fetched on a worker so the window stays usable.
  int request = ++m_coverRequests;
  if (cover.empty()) return;
  // The bytes come back through PostToOpenWindow, which drops them if the window has been closed
  // meanwhile.
  ui::StartWorker([this, &form, cover, picture, request] {
    std::string bytes = ReadUrlBytes(cover);
    PostToOpenWindow(form, [this, &form, picture, request, bytes] {
      // Example: click A takes request 1, click B request 2; A's cover arriving later sees 2 and
      // is not shown.
      if (request == m_coverRequests) form.setPicture(picture, bytes);
    });
  });
}

void VideoHistoryList::onDoubleClick() {
  if (currentRowIsEmpty()) return;
  ui::Form& form = m_window.form();
  int orientation =
      IntegerOfText(form.cellText(kHistoryList, form.currentRow(kHistoryList), kOrientation));
  // The row's orientation is set before any playback, so the Bilibili path and the player choice
  // both use it.
  m_window.state().setOrientation(orientation);
  // A result resolved on Bilibili plays from its saved file.
  if (ResolvedOnBilibili(form.text(kLinkLabel))) return m_downloads.PlayBilibiliVideo();
  std::string video = form.text(kVideoLabel);
  // A portrait result without a video address plays in the landscape player.
  bool portrait = orientation == kPortrait && !video.empty();
  PlayerControl& player = portrait ? m_window.portraitPlayer() : m_window.landscapePlayer();
  m_pictures.stop();
  // An image post shows its pictures where the video would play, with its music unseen.
  VideoRecord shown = ShownResult(m_window);
  if (shown.isImagePost()) {
    player.setUrl(shown.musicUrl);
    m_pictures.start(portrait ? kPortraitPicture : kLandscapePicture, shown.imageUrls);
    return;
  }
  player.setUrl(video);
  player.show();
}

void VideoHistoryList::onRightClick() {
  ui::Form& form = m_window.form();
  // An image post passes this check because its video label holds the picture summary.
  if (currentRowIsEmpty() || form.text(kVideoLabel).empty()) {
    ui::ShowMessage(kChooseFirstText, ui::kMessageOk, kNoticeTitle, form.window());
    return;
  }
  form.setVisible(kLoadingPicture, true);
  bool landscape = m_window.state().orientation() == kLandscape;
  // The same label VideoDownloads picks for the run; its live lines are appended after this text.
  form.setText(landscape ? kPortraitDetail : kLandscapeDetail, kDownloadingText);
  // On screen only: the stored option keeps its value.
  form.setChecked(kVideoBox, true);
  m_downloads.DownloadCurrentMedia();
}

}  // namespace shiliu
