/*
 * Runs the blogger window's downloads through ui::DownloadBatch. Three buttons each start a batch
 * for one medium of the work shown in the labels, and the checked-rows button builds one batch
 * from every checked row of the works list. Batches for the shown work live in m_shownItems and
 * remove themselves when they end, so several can run at once. The checked batch lives in
 * m_checked, and while it exists the same button stops it instead of starting another. Its
 * progress writes row status cells, rowDone restores each row's text and advances the done count,
 * and endCheckedWorks restores the caption and reports the outcome.
 */
#include "blogger/gui/blogger_downloads.h"

#include <string>
#include <vector>

#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_session.h"
#include "blogger/list_page.h"
#include "download/progress_text.h"
#include "ui/download_batch.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "video/image_post.h"

namespace shiliu {

using namespace blogger_controls;

namespace {

constexpr char kAllDoneText[] = "恭喜!已全部执行完成";
constexpr char kNothingChosenText[] = "请选择要下载的视频,或是否已选择类型!";
constexpr char kStoppedText[] = "已停止下载";
constexpr char kStopCaption[] = "停止下载";
constexpr char kCountPrefix[] = "已完成 ";

// Builds a choice with exactly one medium for the three single-medium buttons.
WorksMediaChoice Only(bool video, bool cover, bool music) { return {video, cover, music}; }

// Strips each MediaJob down to its DownloadJob, keeping the order, because that is what the batch
// takes.
std::vector<DownloadJob> JobsOf(const std::vector<MediaJob>& items) {
  std::vector<DownloadJob> jobs;
  for (const MediaJob& item : items) jobs.push_back(item.job);
  return jobs;
}

// The status line of one file; a picture of an image post is named by its number.
std::string FileLine(const DownloadJob& job, const DownloadResult& result) {
  // A known kind supplies its own status line. Any other kind gets a generic line that quotes the
  // kind text itself.
  const MediaKind* kind = MediaKindNamed(job.kind);
  if (kind != nullptr) return kind->statusLine(result.succeeded());
  return "【 " + job.kind + " 】：" +
         (result.succeeded() ? "下载成功！" : "下载失败！请复制地址人工下载！");
}

}  // namespace

BloggerDownloads::BloggerDownloads(BloggerSession& session) : m_session(session) {
  ui::Form& form = m_session.form();
  form.onClick(kDownloadVideoButton, [this] { DownloadShownItem(Only(true, false, false)); });
  form.onClick(kDownloadCoverButton, [this] { DownloadShownItem(Only(false, true, false)); });
  form.onClick(kDownloadMusicButton, [this] { DownloadShownItem(Only(false, false, true)); });
  form.onClick(kDownloadCheckedButton, [this] { DownloadCheckedWorks(); });
}

BloggerDownloads::~BloggerDownloads() = default;

void BloggerDownloads::DownloadShownItem(WorksMediaChoice requested) {
  // The shown work as it is when the button is pressed; each press saves into files of
  // its own, also when several run at once.
  const ui::Form& form = m_session.form();
  WorksRow shown;
  shown.title = form.text(kTitleLabel);
  shown.coverUrl = form.text(kCoverLabel);
  shown.videoUrl = form.text(kVideoLabel);
  shown.musicUrl = form.text(kMusicLabel);
  shown.imageUrls = m_session.shownPictures();
  // A folder or collection shown in the labels is not downloaded. It gets an explanation in the
  // log and in a message box instead.
  if (IsListRowTitle(shown.title)) {
    const std::string text = ListRowDownloadText(shown.title);
    m_session.Log(text);
    ui::ShowMessage(text, ui::kMessageInformation, kNoticeTitle, form.window());
    return;
  }
  const std::string folder = PrepareListFolder(m_session.shownListFolder());
  const std::vector<MediaJob> items = WorkMediaJobs(folder, shown, requested, -1);
  if (items.empty()) return;

  // The slot is added before Start so that the ended callback can capture its iterator. std::list
  // iterators stay valid while other batches are added or erased.
  m_shownItems.emplace_back();
  const auto self = std::prev(m_shownItems.end());
  ui::DownloadBatch::Events events;
  events.itemEnded = [this](const DownloadJob& job, const DownloadResult& result, bool) {
    m_session.Log(FileLine(job, result));
  };
  // When the batch ends it erases its own slot, which releases the list's shared pointer to it.
  events.ended = [this, self] { m_shownItems.erase(self); };
  *self = ui::DownloadBatch::Start(JobsOf(items), std::move(events));
}

void BloggerDownloads::DownloadCheckedWorks() {
  // While a checked batch exists the button only stops it. A press on a batch that is already
  // stopping does nothing.
  if (m_checked) {
    if (!m_checked->stopped()) m_checked->stop();
    return;
  }
  ui::Form& form = m_session.form();
  const std::string folder = PrepareListFolder(m_session.shownListFolder());
  const WorksMediaChoice kinds{form.isChecked(kVideoBox), form.isChecked(kCoverBox),
                               form.isChecked(kMusicBox)};
  // The list and the boxes as they stand when the button is pressed.
  std::vector<MediaJob> items;
  // Counters and saved row texts are reset because they describe only the new run.
  m_rowTexts.clear();
  m_rows = 0;
  m_rowsDone = 0;
  std::string listRow;  // the title of the first checked folder or collection
  // With no media kind checked the loop body never runs, m_rows stays 0 and the nothing-chosen
  // message follows.
  for (int row = 0; kinds.any() && row < form.rowCount(kWorksList); ++row) {
    if (!form.isRowChecked(kWorksList, row)) continue;
    WorksRow work;
    work.title = form.cellText(kWorksList, row, kWorksTitleColumn);
    if (IsListRowTitle(work.title)) {
      if (listRow.empty()) listRow = work.title;
      continue;
    }
    // Saved by an earlier run: nothing is fetched again.
    if (form.cellText(kWorksList, row, kWorksStatusColumn) == kWorksSavedStatus) {
      // Rows already saved count toward both totals, so the count line can start above zero.
      ++m_rows;
      ++m_rowsDone;
      continue;
    }
    work.coverUrl = form.cellText(kWorksList, row, kWorksCoverColumn);
    work.videoUrl = form.cellText(kWorksList, row, kWorksVideoColumn);
    work.musicUrl = form.cellText(kWorksList, row, kWorksMusicColumn);
    work.imageUrls = ReadImageList(form.rowData(kWorksList, row));
    const std::vector<MediaJob> rowItems = WorkMediaJobs(folder, work, kinds, row, m_rows);
    ++m_rows;  // also when the row has nothing of the chosen kinds
    // A row that has none of the chosen media counts as done at once.
    if (rowItems.empty()) {
      ++m_rowsDone;
      continue;
    }
    // Title and status are saved so that progress is written only while the row still shows this
    // work, and the status is put back afterwards.
    m_rowTexts[row] = {work.title, form.cellText(kWorksList, row, kWorksStatusColumn)};
    items.insert(items.end(), rowItems.begin(), rowItems.end());
  }
  if (!listRow.empty()) {
    const std::string text = ListRowDownloadText(listRow);
    m_session.Log(text);
    ui::ShowMessage(text, ui::kMessageInformation, kNoticeTitle, form.window());
    // When only folder or collection rows were checked, the explanation is enough and the
    // nothing-chosen message is skipped.
    if (m_rows == 0) return;
  }
  if (m_rows == 0) {
    m_session.Log(kNothingChosenText);
    ui::ShowMessage(kNothingChosenText, ui::kMessageInformation, kNoticeTitle, form.window());
    return;
  }

  // Example: three checked rows all marked saved give m_rows 3 and m_rowsDone 3. The line reads
  // "已完成 3 / 3", followed by the all-done message, and no batch starts.
  if (items.empty()) {
    // Every checked work is saved already.
    m_session.LogReplacing(kCountPrefix + std::to_string(m_rowsDone) + " / " +
                               std::to_string(m_rows),
                           kCountPrefix);
    m_session.Log(kAllDoneText);
    return;
  }
  // The caption is kept so that endCheckedWorks can restore it after the button showed the stop
  // text.
  m_caption = form.text(kDownloadCheckedButton);
  form.setText(kDownloadCheckedButton, kStopCaption);
  ui::DownloadBatch::Events events;
  events.progress = [this, &form](const DownloadJob& job, const DownloadProgressEvent& event) {
    const auto texts = m_rowTexts.find(job.row);
    // Only while the row still shows the same work (a new analysis rebuilds the list).
    if (texts != m_rowTexts.end() &&
        form.cellText(kWorksList, job.row, kWorksTitleColumn) == texts->second.first)
      form.setCellText(kWorksList, job.row, kWorksStatusColumn, RowProgressText(job.kind, event));
  };
  events.itemEnded = [this](const DownloadJob& job, const DownloadResult& result, bool done) {
    // Cancelled files log nothing, so stopping the batch does not fill the status line with
    // failures.
    if (result.end != DownloadEnd::Cancelled) m_session.Log(FileLine(job, result));
    if (done) rowDone(job.row);
  };
  events.ended = [this] { endCheckedWorks(); };
  m_session.LogReplacing(kCountPrefix + std::to_string(m_rowsDone) + " / " + std::to_string(m_rows),
                         kCountPrefix);
  // m_checked becomes non-null only here, after the batch has started, and that is what the next
  // press checks.
  m_checked = ui::DownloadBatch::Start(JobsOf(items), std::move(events));
}

void BloggerDownloads::rowDone(int row) {
  ui::Form& form = m_session.form();
  const auto texts = m_rowTexts.find(row);
  if (texts != m_rowTexts.end() &&
      form.cellText(kWorksList, row, kWorksTitleColumn) == texts->second.first)
    form.setCellText(kWorksList, row, kWorksStatusColumn, texts->second.second);
  // A row that ended by cancellation gets its text back but is not counted as done.
  if (m_checked->tally().rowEnd(row) == DownloadEnd::Cancelled) return;
  ++m_rowsDone;
  m_session.LogReplacing(kCountPrefix + std::to_string(m_rowsDone) + " / " + std::to_string(m_rows),
                         kCountPrefix);
}

void BloggerDownloads::endCheckedWorks() {
  // m_checked is moved out first so the button starts a new batch again. The local pointer keeps
  // the batch alive for the stopped() check.
  const std::shared_ptr<ui::DownloadBatch> batch = std::move(m_checked);
  m_session.form().setText(kDownloadCheckedButton, m_caption);
  m_session.Log(batch->stopped() ? kStoppedText : kAllDoneText);
}

}  // namespace shiliu
