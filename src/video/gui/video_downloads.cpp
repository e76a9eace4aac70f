/*
 * Runs downloads of the shown result and keeps their progress lines in a detail label. Links
 * resolved on Bilibili go to BilibiliSaves; other results become a Run in m_runs, whose
 * ui::DownloadBatch events update per-item progress and saved flags until finish writes the report
 * and erases the run. m_running counts runs of both kinds, and endRun hides the loading picture
 * once it reaches zero with no parse busy. Each run keeps the parse count at its start, so lines
 * landing after a newer parse carry their work's title.
 */
#include "video/gui/video_downloads.h"

#include "app/download_folder.h"
#include "app/paths.h"
#include "download/progress_text.h"
#include "ui/download_batch.h"
#include "ui/form.h"
#include "video/bilibili_route.h"
#include "video/gui/shown_result.h"
#include "video/gui/video_busy_state.h"
#include "video/gui/side_file_boxes.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/work_named_lines.h"

namespace shiliu {

using namespace video_controls;

VideoDownloads::VideoDownloads(VideoWindow& window) : m_window(window), m_bilibili(window) {}

VideoDownloads::~VideoDownloads() = default;

// Adds the original link and orientation, which ShownResult leaves out.
VideoRecord VideoDownloads::shownRecord() const {
  VideoRecord shown = ShownResult(m_window);
  shown.originalLink = m_window.form().text(kLinkLabel);
  shown.orientation = m_window.state().orientation();
  return shown;
}

MediaSelection VideoDownloads::currentSelection() const {
  const ui::Form& form = m_window.form();
  const SideFileChoice sides = CheckedSideFiles(form);
  return {form.isChecked(kVideoBox),
          form.isChecked(kCoverBox),
          form.isChecked(kMusicBox),
          m_requested,
          sides.danmaku,
          sides.subtitles};
}

void VideoDownloads::startBilibili(const MediaSelection& selection, bool play) {
  const VideoRecord shown = shownRecord();
  // Raised here and lowered by endRun in the completion callback, so each Bilibili run is counted
  // exactly once.
  ++m_running;
  // The parse count and title are captured at start, so lines arriving after a new parse are named
  // after this work.
  m_bilibili.start(shown, selection, shown.orientation, play,
                   [this, parse = m_window.state().parsesBegun(), title = shown.title](
                       const char* detail, const std::string& lines) {
                     ui::Form& form = m_window.form();
                     form.setText(detail, form.text(detail) + landingLines(parse, title, lines));
                     endRun();
                   });
}

void VideoDownloads::DownloadAndPlay() { startBilibili(currentSelection(), true); }

void VideoDownloads::PlayBilibiliVideo() {
  const VideoRecord shown = shownRecord();
  // When playSaved returns true a file saved this session was played and nothing is downloaded.
  if (m_bilibili.playSaved(shown.videoUrl, shown.orientation)) return;
  m_window.form().setVisible(kLoadingPicture, true);
  // Only the video: a double click asks to watch, not for the other kinds.
  startBilibili({}, true);
}

void VideoDownloads::DownloadCurrentMedia() {
  ui::Form& form = m_window.form();
  // Bilibili results skip the batch below entirely.
  if (ResolvedOnBilibili(form.text(kLinkLabel))) return startBilibili(currentSelection(), false);
  const VideoRecord shown = ShownResult(m_window);
  EnsureDownloadFolder(DownloadRoot());

  ++m_running;
  // std::list keeps this element's iterator valid while other runs are added or erased, so the
  // event lambdas can hold self.
  Run& run = m_runs.emplace_back();
  const auto self = std::prev(m_runs.end());
  run.parse = m_window.state().parsesBegun();
  run.title = shown.title;
  run.items = ShownMediaJobs(shown, currentSelection(), DownloadRoot());
  // latest, reported and saved are indexed in step with items.
  run.latest.resize(run.items.size());
  run.reported.resize(run.items.size(), false);
  run.saved.resize(run.items.size(), false);
  // A landscape result writes to kPortraitDetail and any other to kLandscapeDetail, the label
  // onRightClick also fills.
  run.detail = m_window.state().orientation() == kLandscape ? kPortraitDetail : kLandscapeDetail;
  // No event has arrived yet, so every line is drawn without progress.
  showLive(run);

  std::vector<DownloadJob> jobs;
  for (const MediaJob& item : run.items) jobs.push_back(item.job);
  ui::DownloadBatch::Events events;
  events.progress = [this, self](const DownloadJob& job, const DownloadProgressEvent& event) {
    for (size_t i = 0; i < self->items.size(); ++i) {
      // Matching is by job kind, so every item of the reported kind takes the same event.
      if (self->items[i].job.kind != job.kind) continue;
      self->latest[i] = event;
      self->reported[i] = true;
    }
    showLive(*self);
  };
  events.itemEnded = [self](const DownloadJob& job, const DownloadResult& result, bool) {
    for (size_t i = 0; i < self->items.size(); ++i) {
      if (self->items[i].job.kind == job.kind) self->saved[i] = result.succeeded();
    }
  };
  // finish erases the run, so no event may use self after this one.
  events.ended = [this, self] { finish(self); };
  run.batch = ui::DownloadBatch::Start(jobs, std::move(events));
}

void VideoDownloads::RequestDownload(int kind) {
  // The kind stays set for every later run until another button replaces it.
  m_requested = kind;
  DownloadCurrentMedia();
}

void VideoDownloads::showLive(Run& run) {
  std::string lines;
  for (size_t i = 0; i < run.items.size(); ++i) {
    // An item that has not reported yet is passed nullptr.
    lines += LiveProgressLine(run.items[i].job.kind, run.reported[i] ? &run.latest[i] : nullptr);
    lines += "\r\n";
  }
  replaceBlock(run, lines);
}

std::string VideoDownloads::landingLines(int parse, const std::string& title,
                                         const std::string& lines) const {
  // Example: a run started when four parses had begun; after a fifth parse the counts differ and
  // WorkNamedLines prefixes the title.
  if (parse == m_window.state().parsesBegun()) return lines;
  return WorkNamedLines(lines, title);
}

void VideoDownloads::replaceBlock(Run& run, const std::string& text) {
  const std::string lines = landingLines(run.parse, run.title, text);
  ui::Form& form = m_window.form();
  std::string label = form.text(run.detail);
  // The run's lines stay where they were put, also when later lines followed; a label
  // that was set anew (another parse) gets them at its end.
  const size_t at = run.block.empty() ? std::string::npos : label.rfind(run.block);
  if (at == std::string::npos) {
    label += lines;
  } else {
    label.replace(at, run.block.size(), lines);
  }
  form.setText(run.detail, label);
  run.block = lines;
}

void VideoDownloads::finish(std::list<Run>::iterator run) {
  // In the order of the items, whatever order they ended in.
  MediaDownloadReport report;
  for (size_t i = 0; i < run->items.size(); ++i) report.add(*run->items[i].kind, run->saved[i]);
  replaceBlock(*run, report.Lines());
  // Erased only after replaceBlock, which still reads the run's block and detail.
  m_runs.erase(run);
  endRun();
}

void VideoDownloads::endRun() {
  ui::Form& form = m_window.form();
  // The loading picture stays while another download or a parse (or a queue) still runs.
  if (--m_running == 0 && ParseIdle(form)) form.setVisible(kLoadingPicture, false);
}

}  // namespace shiliu
