#include "video/gui/bilibili_saves.h"

#include <QUrl>
#include <filesystem>

#include "app/download_folder.h"
#include "app/download_names.h"
#include "app/paths.h"
#include "bilibili/bili_client.h"
#include "download/job_wait.h"
#include "player/player_control.h"
#include "ui/downloads.h"
#include "ui/form.h"
#include "ui/worker.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/stream_pair_save.h"

namespace shiliu {

using namespace video_controls;

namespace {

// Each stream goes through the program's download engine with the site's header lines,
// so it is retried, resumes what an earlier attempt left in its file, and stops when the
// program ends. Runs on a worker, which waits here for the job's result.
DownloadResult Fetch(const std::string& url, const std::string& path, const MediaKind&) {
  DownloadJob job;
  job.url = url;
  job.path = path;
  job.kind = "音视频流";
  job.headerLines = BiliHeaderLines();
  return RunJobAndWait(ui::Downloads(), std::move(job));
}

}  // namespace

BilibiliSaves::BilibiliSaves(VideoWindow& window) : m_window(window) {}

void BilibiliSaves::start(const VideoRecord& shown, MediaSelection selection, int orientation,
                          bool play, Finished finished) {
  if (play) selection.video = true;
  const char* detail = orientation == kLandscape ? kPortraitDetail : kLandscapeDetail;
  ui::Form& form = m_window.form();
  ui::StartWorker([this, &form, shown, selection, orientation, play, detail,
                   finished = std::move(finished)] {
    EnsureDownloadFolder(DownloadRoot());
    const StreamPairReport report = SaveStreamPair(
        shown, selection, DownloadRoot() + StampedFileBase(shown.title), &Fetch, &MergeStreamFiles);
    PostToOpenWindow(form, [this, shown, report, orientation, play, detail, finished] {
      if (!report.videoFile.empty()) m_savedVideos[shown.videoUrl] = report.videoFile;
      finished(detail, report.Lines());
      if (play && !report.videoFile.empty()) playFile(report.videoFile, orientation);
    });
  });
}

bool BilibiliSaves::playSaved(const std::string& videoUrl, int orientation) {
  const auto saved = m_savedVideos.find(videoUrl);
  std::error_code ignored;
  if (saved == m_savedVideos.end() ||
      !std::filesystem::is_regular_file(std::filesystem::u8path(saved->second), ignored))
    return false;
  playFile(saved->second, orientation);
  return true;
}

void BilibiliSaves::playFile(const std::string& path, int orientation) {
  PlayerControl& player =
      orientation == kPortrait ? m_window.portraitPlayer() : m_window.landscapePlayer();
  player.setUrl(QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString());
  player.show();
}

}  // namespace shiliu
