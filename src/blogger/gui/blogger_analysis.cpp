#include "blogger/gui/blogger_analysis.h"

#include <string>
#include <vector>

#include "blogger/dedupe_works.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_session.h"
#include "blogger/list_names.h"
#include "blogger/list_page.h"
#include "blogger/works_download.h"
#include "blogger/works_row.h"
#include "ui/form.h"
#include "ui/ui_thread.h"
#include "video/gui/post_to_open_window.h"
#include "video/image_post.h"

namespace shiliu {

using namespace blogger_controls;

namespace {

// Appends one row to the works list, makes it the current row and scrolls to it. Rows are
// only ever appended here, so the new row's number is the list's count. UI thread.
void AppendRow(ui::Form& form, const WorksRow& work) {
  const int row = form.insertRow(kWorksList);
  form.setCellText(kWorksList, row, kWorksNumberColumn, std::to_string(row + 1));
  form.setCellText(kWorksList, row, kWorksTitleColumn, work.title);
  form.setCellText(kWorksList, row, kWorksCoverColumn, work.coverUrl);
  form.setCellText(kWorksList, row, kWorksVideoColumn, work.videoUrl);
  form.setCellText(kWorksList, row, kWorksMusicColumn, work.musicUrl);
  form.setCellText(kWorksList, row, kWorksStatusColumn, work.status);
  form.setCellText(kWorksList, row, kWorksOrientationColumn, work.orientation);
  form.setRowData(kWorksList, row, ImageListText(work.imageUrls));
  form.setCurrentRow(kWorksList, row);
  form.scrollToRow(kWorksList, row);
}

}  // namespace

BloggerAnalysis::BloggerAnalysis(BloggerSession& session) : m_session(session) {
  m_session.form().onClick(kAnalyseButton, [this] { start(); });
}

void BloggerAnalysis::start() {
  ui::Form& form = m_session.form();
  BloggerVisit& visit = m_session.visit();
  // Only a visit started while an earlier analysis ran can leave the button enabled
  // without pages; its first page enables it again.
  if (visit.pagesCaptured() == 0) {
    form.setEnabled(kAnalyseButton, false);
    return;
  }
  m_session.ClearLog();
  form.setEnabled(kAnalyseButton, false);
  form.setEnabled(kVisitButton, false);
  visit.setMode(BloggerVisit::kAnalysing);
  m_session.setAnalysisRunning(true);
  m_session.Log("正在提交分析博主作品数据");
  const CapturedList list = visit.list();
  m_session.setShownList(list);
  if (list.kind != ListKind::kWorks) m_session.Log("分析列表：" + ListName(list.kind, list.name));
  m_session.workers().Start([this] { AnalyseWorks(); });
}

void BloggerAnalysis::AnalyseWorks() {
  addRows();
  if (!m_session.workers().stopping()) {
    DedupeWorks();
    markSavedWorks();
    m_session.Log("任务全部完成");
  }
  m_session.visit().setMode(BloggerVisit::kIdle);
  // Queued behind the row writes, whose current-row changes are to show nothing.
  PostToOpenWindow(m_session.form(), [this] { m_session.setAnalysisRunning(false); });
  m_session.form().setEnabled(kAnalyseButton, true);
  m_session.form().setEnabled(kVisitButton, true);
}

void BloggerAnalysis::addRows() {
  ui::Form& form = m_session.form();
  // No page is added while the mode is kAnalysing, so this is every page there will be.
  const std::vector<std::vector<WorksRow>> pages = m_session.visit().worksPages();
  m_session.Log("博主作品开始分析中..." + std::to_string(pages.size()));
  form.deleteAllRows(kWorksList);
  for (size_t page = 0; page < pages.size(); ++page) {
    // A page's rows in one trip to the UI thread: a few milliseconds there, instead of a
    // wait for the UI thread per row.
    ui::CallOnUi([&form, &rows = pages[page]] {
      for (const WorksRow& work : rows) AppendRow(form, work);
    });
    if (!m_session.workers().Pause(m_pagePause)) return;
    m_session.Log("添加作品成功_" + std::to_string(page + 1));
  }
}

void BloggerAnalysis::DedupeWorks() {
  ui::Form& form = m_session.form();
  m_session.Log("正在进行作品去重");
  // One trip to the UI thread for the whole column instead of one per row. An image
  // post's "video" is its background music, which other posts may share; its pictures
  // tell it apart.
  const std::vector<std::string> addresses = ui::CallOnUi([&form] {
    std::vector<std::string> cells;
    const int rows = form.rowCount(kWorksList);
    for (int row = 0; row < rows; ++row) {
      std::string pictures = form.rowData(kWorksList, row);
      cells.push_back(pictures.empty() ? form.cellText(kWorksList, row, kWorksVideoColumn)
                                       : std::move(pictures));
    }
    return cells;
  });
  const std::vector<int> doomed = shiliu::DedupeWorks(addresses);
  // From the last to the first, so the indexes still to go stay valid; each removal is
  // its own write, so the window handles input between them.
  for (auto row = doomed.rbegin(); row != doomed.rend(); ++row) form.deleteRow(kWorksList, *row);
}

void BloggerAnalysis::markSavedWorks() {
  ui::Form& form = m_session.form();
  const std::string folder = m_session.shownListFolder();
  const std::vector<WorksRow> works = ui::CallOnUi([&form] {
    std::vector<WorksRow> rows;
    for (int row = 0; row < form.rowCount(kWorksList); ++row) {
      WorksRow work;
      work.title = form.cellText(kWorksList, row, kWorksTitleColumn);
      work.videoUrl = form.cellText(kWorksList, row, kWorksVideoColumn);
      work.imageUrls = ReadImageList(form.rowData(kWorksList, row));
      rows.push_back(std::move(work));
    }
    return rows;
  });
  std::vector<int> saved;
  for (size_t row = 0; row < works.size(); ++row)
    if (!IsListRowTitle(works[row].title) && WorkSavedWhole(folder, works[row]))
      saved.push_back(static_cast<int>(row));
  if (saved.empty()) return;
  ui::CallOnUi([&form, &saved] {
    for (int row : saved) form.setCellText(kWorksList, row, kWorksStatusColumn, kWorksSavedStatus);
  });
}

}  // namespace shiliu
