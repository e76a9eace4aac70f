#include "video/gui/video_downloads.h"

#include "ui/form.h"
#include "ui/worker.h"
#include "video/bilibili_route.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/shown_result.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/media_download.h"

namespace shiliu {

using namespace video_controls;

VideoDownloads::VideoDownloads(VideoWindow& window)
    : m_window(window), m_bilibili(window, [this](const char* detail, const std::string& lines) {
        ui::Form& form = m_window.form();
        form.setText(detail, form.text(detail) + lines);
        endRun();
      }) {}

VideoRecord VideoDownloads::shownRecord() const {
  VideoRecord shown = ShownResult(m_window);
  shown.originalLink = m_window.form().text(kLinkLabel);
  shown.orientation = m_window.state().orientation();
  return shown;
}

void VideoDownloads::startBilibili(bool play) {
  const ui::Form& form = m_window.form();
  const MediaSelection selection{form.isChecked(kVideoBox), form.isChecked(kCoverBox),
                                 form.isChecked(kMusicBox), m_requested};
  const VideoRecord shown = shownRecord();
  ++m_running;
  m_bilibili.start(shown, selection, shown.orientation, play);
}

void VideoDownloads::DownloadAndPlay() { startBilibili(true); }

void VideoDownloads::PlayBilibiliVideo() {
  const VideoRecord shown = shownRecord();
  if (m_bilibili.playSaved(shown.videoUrl, shown.orientation)) return;
  m_window.form().setVisible(kLoadingPicture, true);
  // Only the video: a double click asks to watch, not for the other kinds.
  ++m_running;
  m_bilibili.start(shown, {}, shown.orientation, true);
}

void VideoDownloads::DownloadCurrentMedia() {
  ui::Form& form = m_window.form();
  if (ResolvedOnBilibili(form.text(kLinkLabel))) return startBilibili(false);
  VideoRecord shown = ShownResult(m_window);
  MediaSelection selection{form.isChecked(kVideoBox), form.isChecked(kCoverBox),
                           form.isChecked(kMusicBox), m_requested};
  int orientation = m_window.state().orientation();

  ++m_running;
  ui::StartWorker([this, &form, shown, selection, orientation] {
    std::string lines = DownloadShownMedia(shown, selection).Lines();
    PostToOpenWindow(form, [this, orientation, lines] { finish(orientation, lines); });
  });
}

void VideoDownloads::RequestDownload(int kind) {
  m_requested = kind;
  DownloadCurrentMedia();
}

void VideoDownloads::finish(int orientation, const std::string& lines) {
  ui::Form& form = m_window.form();
  const char* detail = orientation == kLandscape ? kPortraitDetail : kLandscapeDetail;
  form.setText(detail, form.text(detail) + lines);
  endRun();
}

void VideoDownloads::endRun() {
  ui::Form& form = m_window.form();
  // The loading picture stays while another download or a parse still runs.
  if (--m_running == 0 && form.isEnabled(kParseButton)) form.setVisible(kLoadingPicture, false);
}

}  // namespace shiliu
