/*
 * Wires every control of the video window to its handler when the window is built. Parse clicks go
 * first to the link queue and otherwise to OnParseClicked; a parse timer tick publishes the
 * handed-over result and then tells the queue. The history, copy, download and option controls
 * forward to their helpers. Last, the saved window state is loaded on a worker thread, so the
 * constructor returns before it is in place.
 */
#include "video/gui/video_behaviour.h"

#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/worker.h"
#include "video/gui/side_file_boxes.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_intake.h"
#include "video/gui/video_options.h"
#include "video/gui/video_publisher.h"
#include "video/gui/video_state_loader.h"
#include "video/gui/video_window.h"

namespace shiliu {

using namespace video_controls;

// Members are built in declaration order, so m_downloads and m_pictures exist before m_history
// takes references to them.
VideoBehaviour::VideoBehaviour(VideoWindow& window)
    : m_window(window),
      m_downloads(window),
      m_pictures(window.form()),
      m_history(window, m_downloads, m_pictures),
      m_queue(window) {
  ui::Form& form = window.form();
  form.onClick(kParseButton, [this] {
    // When takeClick returns true the click belongs to the queue, and no single-link parse starts.
    if (!m_queue.takeClick()) OnParseClicked(m_window);
  });
  form.onTimer(kParseTimer, [this] {
    PublishResult(m_window, m_downloads, m_pictures);
    m_queue.onPublished();
  });

  form.onClick(kHistoryList, [this] { m_history.onClick(); });
  form.onDoubleClick(kHistoryList, [this] { m_history.onDoubleClick(); });
  form.onRightClick(kHistoryList, [this] { m_history.onRightClick(); });

  const std::pair<const char*, const char*> copyButtons[] = {{kCopyTitleButton, kTitleLabel},
                                                             {kCopyCoverButton, kCoverLabel},
                                                             {kCopyVideoButton, kVideoLabel},
                                                             {kCopyMusicButton, kMusicLabel}};
  for (const auto& [button, label] : copyButtons) {
    // The label is read when the button is clicked, so the result shown at that moment is copied.
    form.onClick(button, [&form, label] { ui::SetClipboardText(form.text(label)); });
  }
  const std::pair<const char*, int> downloadButtons[] = {
      {kDownloadVideoButton, VideoDownloads::kVideo},
      {kDownloadCoverButton, VideoDownloads::kCover},
      {kDownloadMusicButton, VideoDownloads::kMusic}};
  for (const auto& [button, kind] : downloadButtons) {
    // kind is captured by value; the download request also stays in m_downloads for later runs.
    form.onClick(button, [this, kind] { m_downloads.RequestDownload(kind); });
  }
  WireVideoOptions(form);
  WireSideFileBoxes(form);

  ui::StartWorker([this] { LoadVideoWindowState(m_window); });
}

}  // namespace shiliu
