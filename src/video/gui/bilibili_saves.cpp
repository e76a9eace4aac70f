#include "video/gui/bilibili_saves.h"

#include <QUrl>
#include <filesystem>

#include "app/download_folder.h"
#include "app/download_names.h"
#include "app/paths.h"
#include "bilibili/bili_client.h"
#include "bilibili/bili_side_files.h"
#include "download/job_wait.h"
#include "player/player_control.h"
#include "ui/downloads.h"
#include "ui/form.h"
#include "ui/worker.h"
#include "video/bilibili_route.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/side_file_lines.h"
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

// The danmaku and subtitles `selection` asks for of the part the shown link names, whose
// ids the record does not keep: they are read again from the link.
std::vector<SideFileReport> SaveShownSideFiles(const VideoRecord& shown,
                                               const MediaSelection& selection,
                                               const std::string& base) {
  const SideFileChoice choice{selection.danmaku, selection.subtitles};
  if (!choice.any()) return {};
  const BiliClient client = StoredBiliClient();
  const BiliResult<BiliPartIds> part = ReadLinkedPart(client, shown.originalLink);
  return SaveSideFiles(client, choice, part.ok() ? &part.value : nullptr, base);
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
    const std::string base = DownloadRoot() + StampedFileBase(shown.title);
    const StreamPairReport report =
        SaveStreamPair(shown, selection, base, &Fetch, &MergeStreamFiles);
    const std::string lines = BilibiliSaveLines(report, SaveShownSideFiles(shown, selection, base));
    PostToOpenWindow(form, [this, shown, report, lines, orientation, play, detail, finished] {
      if (!report.videoFile.empty()) m_savedVideos[shown.videoUrl] = report.videoFile;
      finished(detail, lines);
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
