#include "video/gui/video_publisher.h"

#include <string>

#include "ui/form.h"
#include "ui/resource_bytes.h"
#include "ui/worker.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_downloads.h"
#include "video/gui/video_history_list.h"
#include "video/gui/video_window.h"
#include "video/integer_text.h"
#include "video/parse_history.h"

namespace shiliu {

using namespace video_controls;

namespace {

std::string SuccessText(const std::string& link, const std::string& title) {
  return "解 析 成 功 ！\r\n左边列表：左单击看详情，左双击播放，右单击下载\r\n\r\n原连接：" + link +
         "\r\n标题：\r\n" + title + "\r\n\r\n";
}

// Plays the published video over the picture area of its orientation, with the cover and
// the success text in the other area.
void Play(VideoWindow& window, const VideoRecord& record, const std::string& successText) {
  ui::Form& form = window.form();
  PlayerControl& portrait = window.portraitPlayer();
  PlayerControl& landscape = window.landscapePlayer();
  portrait.hide();
  landscape.hide();
  bool isPortrait = record.orientation == kPortrait;
  PlayerControl& player = isPortrait ? portrait : landscape;
  player.setPlayCount(IntegerOfText(form.text(kPlayCountEdit)));
  player.setUrl(record.videoUrl);

  std::string cover = window.state().coverImage();
  form.setText(kLandscapeDetail, isPortrait ? successText : "");
  form.setPicture(kPortraitPicture, isPortrait ? cover : "");
  form.setText(kPortraitDetail, isPortrait ? "" : successText);
  form.setPicture(kLandscapePicture, isPortrait ? "" : cover);
  player.show();
  window.state().setParseState(VideoState::kIdle);
  form.setVisible(kLoadingPicture, false);
}

}  // namespace

void PublishResult(VideoWindow& window, VideoDownloads& downloads) {
  ui::Form& form = window.form();
  form.setTimerPeriod(kParseTimer, 0);
  form.setText(kParseButton, kParseCaption);
  form.setEnabled(kParseButton, true);

  VideoRecord record{form.text(kTitleLabel),       form.text(kCoverLabel),
                     form.text(kVideoLabel),       form.text(kMusicLabel),
                     window.state().currentLink(), window.state().orientation()};
  // Stopping a player that still plays can take the media engine a while; one that has
  // stopped already needs nothing.
  for (PlayerControl* player : {&window.portraitPlayer(), &window.landscapePlayer()}) {
    if (player->status() != PlayerControl::kStoppedText) player->stop();
  }
  if (form.isChecked(kAutoplayBox))
    Play(window, record, SuccessText(record.originalLink, record.title));
  if (record.coverUrl.empty()) form.setPicture(kPortraitPicture, ui::DefaultCoverBytes());

  downloads.DownloadCurrentMedia();

  int topNumber = IntegerOfText(form.cellText(kHistoryList, 0, 0));
  VideoHistoryList::AddRow(form, record, topNumber + 1);
  if (form.rowCount(kHistoryList) > kHistorySlots) form.deleteRow(kHistoryList, kHistorySlots);
  // The settings file is written to disk before it counts as saved; that wait is kept off
  // the window.
  ui::StartWorker([record] { StoreInHistory(record); });
}

}  // namespace shiliu
