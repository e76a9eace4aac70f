/*
 * Runs the list's download buttons, one batch at a time. begin takes the checked rows as they
 * stand and records each row's episode in m_episodes. Bilibili part rows become tasks resolved at
 * download time, and the other rows become jobs; both start one ui::DownloadBatch whose events
 * call setStatus and end. Part tasks write refusal texts and stream names into a shared RowNotes
 * under its mutex, and itemEnded turns them into row statuses and m_savedStreams. setStatus and
 * savedStream compare the row's current cells with what was recorded, so a list refilled meanwhile
 * is left untouched.
 */
#include "collection/gui/collection_downloads.h"

#include "app/download_folder.h"
#include "app/download_names.h"
#include "collection/bili_list_listing.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/episode_list_rows.h"
#include "collection/part_download.h"
#include "collection/video_parts.h"
#include "download/progress_text.h"
#include "ui/download_batch.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/shell_services.h"
#include "ui/worker.h"
#include "video/bilibili_route.h"
#include "video/gui/side_file_boxes.h"

namespace shiliu {

using namespace collection_controls;

namespace {

constexpr char kSummaryTitle[] = "下载任务全部完成";
constexpr char kStopCaption[] = "停止下载";

// Ties each download type to its button, so setButtons can find the pressed one.
struct Button {
  EpisodeDownloadType type;
  const char* name;
};

constexpr Button kButtons[] = {
    {EpisodeDownloadType::kVideo, kDownloadVideoButton},
    {EpisodeDownloadType::kCover, kDownloadCoverButton},
    {EpisodeDownloadType::kMusic, kDownloadMusicButton},
    {EpisodeDownloadType::kAll, kDownloadAllButton},
};

// For example, 3 and 1 give "成功 : 3  个", a line break, "失败 : 1  个", a blank line and the question.
std::string SummaryText(int successes, int failures) {
  return "成功 : " + std::to_string(successes) + "  个\r\n失败 : " + std::to_string(failures) +
         "  个\r\n\r\n是否 打开 所在目录?";
}

}  // namespace

CollectionDownloads::CollectionDownloads(CollectionWindow& window) : m_window(window) {}

CollectionDownloads::~CollectionDownloads() = default;

// While running, only the pressed button stays enabled and reads "停止下载", its caption kept in
// m_caption; afterwards all are enabled and that caption returns. So a call with running true must
// come before the false one.
void CollectionDownloads::setButtons(bool running, EpisodeDownloadType type) {
  ui::Form& form = m_window.form();
  for (const Button& button : kButtons) {
    const bool pressed = button.type == type;
    form.setEnabled(button.name, !running || pressed);
    if (!pressed) continue;
    if (running) m_caption = form.text(button.name);
    form.setText(button.name, running ? kStopCaption : m_caption);
  }
}

// With no batch, a press starts one. Pressing the running type's button stops it; once stopped,
// presses do nothing until end clears m_batch.
void CollectionDownloads::start(EpisodeDownloadType type) {
  if (!m_batch) {
    begin(type);
  } else if (type == m_type && !m_batch->stopped()) {
    m_batch->stop();
  }
}

void CollectionDownloads::begin(EpisodeDownloadType type) {
  ui::Form& form = m_window.form();
  m_type = type;
  form.setVisible(kLoadingPicture, true);
  // The folder follows the collection title shown in the summary label.
  m_folder = DownloadFolderFor(form.text(kCollectionTitleLabel));
  EnsureDownloadFolder(m_folder);

  // The marks and cells as the list stands when the button is pressed. The parts of a
  // Bilibili video are resolved when they are downloaded, each by a task of its own.
  std::vector<DownloadJob> jobs;
  std::vector<ui::DownloadBatch::Task> parts;
  const SideFileChoice sides = CheckedSideFiles(form);
  m_episodes.clear();
  // Each batch gets its own notes; tasks still holding an older batch's pointer cannot write into
  // this one.
  m_rowNotes = std::make_shared<RowNotes>();
  for (int row = 0; row < form.rowCount(kEpisodeList); ++row) {
    if (!form.isRowChecked(kEpisodeList, row)) continue;
    // Checked rows with kDeadStatus are skipped.
    if (form.cellText(kEpisodeList, row, kStatusColumn) == kDeadStatus) continue;
    const EpisodeRow episode = EpisodeRowAt(form, row);
    m_episodes[row] = episode;
    if (IsPartRow(episode)) {
      parts.push_back(partTask(episode, type, sides, row));
      continue;
    }
    for (DownloadJob& job : EpisodeJobs(episode, type, m_folder, row))
      jobs.push_back(std::move(job));
  }
  setButtons(true, type);

  ui::DownloadBatch::Events events;
  events.progress = [this](const DownloadJob& job, const DownloadProgressEvent& event) {
    setStatus(job.row, RowProgressText(job.kind, event));
  };
  // Acts only once a row's last item has ended. A refusal text from a part task replaces the
  // tally's status word, and the stream noted for the row is kept beside the episode it came from.
  events.itemEnded = [this](const DownloadJob& job, const DownloadResult&, bool rowDone) {
    if (!rowDone) return;
    std::string status = EpisodeStatus(m_batch->tally().rowEnd(job.row));
    {
      std::lock_guard lock(m_rowNotes->mutex);
      const auto refusal = m_rowNotes->refusalByRow.find(job.row);
      if (refusal != m_rowNotes->refusalByRow.end()) status = refusal->second;
      const auto stream = m_rowNotes->streamByRow.find(job.row);
      if (stream != m_rowNotes->streamByRow.end())
        m_savedStreams[job.row] = {m_episodes[job.row], stream->second};
    }
    setStatus(job.row, status);
  };
  events.ended = [this] { end(); };
  m_batch = ui::DownloadBatch::Start(jobs, std::move(events), std::move(parts));
}

// The function captures copies of the part, the folder and the notes pointer, not this, so it
// reads no member of this object while it runs.
ui::DownloadBatch::Task CollectionDownloads::partTask(const EpisodeRow& part,
                                                      EpisodeDownloadType type,
                                                      SideFileChoice sides, int row) const {
  return {
      PartItems(part, type, m_folder, row, sides),
      [part, type, sides, row, folder = m_folder, notes = m_rowNotes](const JobFetch& fetch) {
        std::string refusal;
        std::string stream;
        std::vector<DownloadEnd> ends = SavePart(StoredBiliClient(), part, type, folder, row, fetch,
                                                 &MergeStreamFiles, &refusal, sides, &stream);
        std::lock_guard lock(notes->mutex);
        if (!refusal.empty()) notes->refusalByRow[row] = refusal;
        if (!stream.empty()) notes->streamByRow[row] = stream;
        return ends;
      }};
}

// The stream is returned only while the row still holds the episode it was saved for; otherwise,
// or for a row never saved, it is empty.
std::string CollectionDownloads::savedStream(int row) const {
  const auto saved = m_savedStreams.find(row);
  if (saved == m_savedStreams.end()) return {};
  const auto& [episode, stream] = saved->second;
  return EpisodeRowAt(m_window.form(), row) == episode ? stream : std::string();
}

void CollectionDownloads::setStatus(int row, const std::string& text) {
  ui::Form& form = m_window.form();
  // Only while the row still holds its episode: a new parse or import refills the list.
  const auto episode = m_episodes.find(row);
  if (episode != m_episodes.end() && EpisodeRowAt(form, row) == episode->second)
    form.setCellText(kEpisodeList, row, kStatusColumn, text);
}

void CollectionDownloads::end() {
  ui::Form& form = m_window.form();
  // Moving m_batch out lets start begin a new batch right away, while the local pointer keeps this
  // batch alive for reading its tally.
  const std::shared_ptr<ui::DownloadBatch> batch = std::move(m_batch);
  setButtons(false, m_type);
  form.setVisible(kLoadingPicture, false);
  // A stopped batch did not run to its end, and at the program's end nobody is asked.
  if (batch->stopped() || ui::WorkersShouldStop()) return;
  const BatchTally& tally = batch->tally();
  // A Yes answer opens the folder of this batch.
  if (ui::ShowMessage(SummaryText(tally.successes(), tally.failures()), ui::kMessageYesNo,
                      kSummaryTitle, form.window()) == ui::kAnswerYes)
    ui::OpenFolder(m_folder);
}

}  // namespace shiliu
