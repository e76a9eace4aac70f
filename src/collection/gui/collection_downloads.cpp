#include "collection/gui/collection_downloads.h"

#include <optional>

#include "app/download_folder.h"
#include "app/download_names.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/episode_list_rows.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/shell_services.h"
#include "ui/ui_thread.h"
#include "ui/worker.h"

namespace shiliu {

using namespace collection_controls;

namespace {

constexpr char kSummaryTitle[] = "下载任务全部完成";

std::string SummaryText(int successes, int failures) {
  return "成功 : " + std::to_string(successes) + "  个\r\n失败 : " + std::to_string(failures) +
         "  个\r\n\r\n是否 打开 所在目录?";
}

}  // namespace

CollectionDownloads::CollectionDownloads(CollectionWindow& window) : m_window(window) {}

void CollectionDownloads::setButtonsEnabled(bool enabled) {
  for (const char* button :
       {kDownloadVideoButton, kDownloadCoverButton, kDownloadMusicButton, kDownloadAllButton})
    m_window.form().setEnabled(button, enabled);
}

void CollectionDownloads::start(EpisodeDownloadType type) {
  // Disabled here rather than on the worker, so a second press cannot slip in between.
  setButtonsEnabled(false);
  ui::StartWorker([this, type] { run(type); });
}

void CollectionDownloads::run(EpisodeDownloadType type) {
  ui::Form& form = m_window.form();
  form.setVisible(kLoadingPicture, true);
  const std::string folder = DownloadFolderFor(form.text(kCollectionTitleLabel));
  EnsureDownloadFolder(folder);

  int successes = 0;
  int failures = 0;
  const int rows = form.rowCount(kEpisodeList);
  for (int row = 0; row < rows; ++row) {
    if (ui::WorkersShouldStop()) return;  // the program is ending
    // The mark and the cells are read together, as the list stands at this moment.
    const std::optional<EpisodeRow> episode = ui::CallOnUi([&form, row] {
      return form.isRowChecked(kEpisodeList, row) ? std::optional(EpisodeRowAt(form, row))
                                                  : std::nullopt;
    });
    if (!episode) continue;
    const EpisodeDownloadResult result = DownloadEpisode(*episode, type, folder);
    successes += result.successes;
    failures += result.failures;
    form.setCellText(kEpisodeList, row, kStatusColumn, DownloadStatus(result));
  }

  setButtonsEnabled(true);
  form.setVisible(kLoadingPicture, false);
  if (ui::ShowMessage(SummaryText(successes, failures), ui::kMessageYesNo, kSummaryTitle,
                      form.window()) == ui::kAnswerYes)
    ui::OpenFolder(folder);
}

}  // namespace shiliu
