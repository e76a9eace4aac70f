#include "video/gui/video_publisher.h"

#include <string>

#include "ui/form.h"
#include "ui/resource_bytes.h"
#include "ui/worker.h"
#include "video/bilibili_route.h"
#include "video/gui/picture_show.h"
#include "video/gui/shown_result.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_downloads.h"
#include "video/gui/video_history_list.h"
#include "video/gui/video_window.h"
#include "video/image_post.h"
#include "video/integer_text.h"
#include "video/parse_history.h"

namespace shiliu {

using namespace video_controls;

namespace {

// The success text; an image post's also says how many pictures it has.
std::string SuccessText(const VideoRecord& record) {
  std::string text =
      "解 析 成 功 ！\r\n左边列表：左单击看详情，左双击播放，右单击下载\r\n\r\n原连接：" +
      record.originalLink + "\r\n标题：\r\n" + record.title + "\r\n\r\n";
  if (record.isImagePost()) text += ImagePostSummary(record.imageUrls.size()) + "\r\n\r\n";
  return text;
}

// Plays the published video over the picture area of its orientation, with the cover and
// the success text in the other area. An image post's pictures take the video's place in
// that area, while its player plays the music unseen. A result whose streams the player
// cannot fetch (startPlayer false) gets its player once the merged file is saved.
void Play(VideoWindow& window, PictureShow& pictures, const VideoRecord& record, bool startPlayer) {
  ui::Form& form = window.form();
  PlayerControl& portrait = window.portraitPlayer();
  PlayerControl& landscape = window.landscapePlayer();
  portrait.hide();
  landscape.hide();
  bool isPortrait = record.orientation == kPortrait;
  PlayerControl& player = isPortrait ? portrait : landscape;
  player.setPlayCount(IntegerOfText(form.text(kPlayCountEdit)));
  if (startPlayer) player.setUrl(record.isImagePost() ? record.musicUrl : record.videoUrl);

  const std::string successText = SuccessText(record);
  std::string cover = window.state().coverImage();
  form.setText(kLandscapeDetail, isPortrait ? successText : "");
  form.setPicture(kPortraitPicture, isPortrait ? cover : "");
  form.setText(kPortraitDetail, isPortrait ? "" : successText);
  form.setPicture(kLandscapePicture, isPortrait ? "" : cover);
  if (record.isImagePost()) {
    pictures.start(isPortrait ? kPortraitPicture : kLandscapePicture, record.imageUrls);
  } else if (startPlayer) {
    player.show();
  }
  window.state().setParseState(VideoState::kIdle);
  form.setVisible(kLoadingPicture, false);
}

}  // namespace

void PublishResult(VideoWindow& window, VideoDownloads& downloads, PictureShow& pictures) {
  ui::Form& form = window.form();
  form.setTimerPeriod(kParseTimer, 0);
  form.setText(kParseButton, kParseCaption);
  form.setEnabled(kParseButton, true);

  VideoRecord record = ShownResult(window);
  record.originalLink = window.state().currentLink();
  record.orientation = window.state().orientation();
  // Stopping a player that still plays can take the media engine a while; one that has
  // stopped already needs nothing.
  for (PlayerControl* player : {&window.portraitPlayer(), &window.landscapePlayer()}) {
    if (player->status() != PlayerControl::kStoppedText) player->stop();
  }
  pictures.stop();
  const bool autoplay = form.isChecked(kAutoplayBox);
  const bool streams = ResolvedOnBilibili(record.originalLink);
  if (autoplay) Play(window, pictures, record, !streams);
  if (record.coverUrl.empty()) form.setPicture(kPortraitPicture, ui::DefaultCoverBytes());

  if (autoplay && streams) {
    downloads.DownloadAndPlay();
  } else {
    downloads.DownloadCurrentMedia();
  }

  int topNumber = IntegerOfText(form.cellText(kHistoryList, 0, 0));
  VideoHistoryList::AddRow(form, record, topNumber + 1);
  if (form.rowCount(kHistoryList) > kHistorySlots) form.deleteRow(kHistoryList, kHistorySlots);
  // The settings file is written to disk before it counts as saved; that wait is kept off
  // the window.
  ui::StartWorker([record] { StoreInHistory(record); });
}

}  // namespace shiliu
