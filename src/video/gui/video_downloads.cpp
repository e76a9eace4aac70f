#include "video/gui/video_downloads.h"

#include "ui/form.h"
#include "ui/worker.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/shown_result.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/media_download.h"

namespace shiliu {

using namespace video_controls;

VideoDownloads::VideoDownloads(VideoWindow& window) : m_window(window) {}

void VideoDownloads::DownloadCurrentMedia() {
  ui::Form& form = m_window.form();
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
  // The loading picture stays while another download or a parse still runs.
  if (--m_running == 0 && form.isEnabled(kParseButton)) form.setVisible(kLoadingPicture, false);
}

}  // namespace shiliu
