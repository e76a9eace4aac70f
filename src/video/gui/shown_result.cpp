/*
 * Writes a VideoRecord into the window's four result labels and reads one back from them. The
 * pictures and the stream name live in the window state instead, so ShownResult treats the record
 * as an image post only while the video label still equals the summary for the kept picture count.
 */
#include "video/gui/shown_result.h"

#include "ui/form.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/image_post.h"
#include "video/video_record.h"

namespace shiliu {

using namespace video_controls;

void ShowResultLabels(VideoWindow& window, const VideoRecord& record) {
  ui::Form& form = window.form();
  window.state().setShownPictures(record.imageUrls);
  window.state().setShownStream(record.videoUrl, record.streamName);
  form.setText(kTitleLabel, record.title);
  form.setText(kVideoLabel,
               record.isImagePost() ? ImagePostSummary(record.imageUrls.size()) : record.videoUrl);
  form.setText(kCoverLabel, record.coverUrl);
  form.setText(kMusicLabel, record.musicUrl);
}

VideoRecord ShownResult(VideoWindow& window) {
  ui::Form& form = window.form();
  VideoRecord shown;
  shown.title = form.text(kTitleLabel);
  shown.coverUrl = form.text(kCoverLabel);
  shown.videoUrl = form.text(kVideoLabel);
  shown.musicUrl = form.text(kMusicLabel);
  shown.streamName = window.state().shownStreamName(shown.videoUrl);
  std::vector<std::string> pictures = window.state().shownPictures();
  // With three kept pictures, only a video label equal to ImagePostSummary(3) yields an image
  // post; any other text leaves the pictures out.
  if (!pictures.empty() && shown.videoUrl == ImagePostSummary(pictures.size())) {
    shown.videoUrl.clear();
    shown.imageUrls = std::move(pictures);
  }
  return shown;
}

}  // namespace shiliu
