#include "collection/gui/collection_transfer.h"

#include "app/download_folder.h"
#include "app/download_names.h"
#include "app/file_checks.h"
#include "app/paths.h"
#include "bilibili/bili_client.h"
#include "bilibili/bili_link.h"
#include "collection/collection_data_file.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/cover_loader.h"
#include "collection/gui/episode_list_rows.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/shell_services.h"

namespace shiliu {

using namespace collection_controls;

namespace {

constexpr char kOverwriteQuestion[] = "数据已经存在 , 将会 覆盖 , 是否继续 ?";
constexpr char kExportedQuestion[] = "导出成功 !  是否 打开所在目录 ?";
constexpr char kExportFailedText[] = "导出失败 !  无法写入 ";
constexpr char kImportedText[] = "全部导入完成";

}  // namespace

CollectionTransfer::CollectionTransfer(CollectionWindow& window, CoverLoader& covers,
                                       CollectionInfo& held)
    : m_window(window), m_covers(covers), m_held(held) {}

void CollectionTransfer::exportMarked() {
  ui::Form& form = m_window.form();
  const std::string folder = DownloadFolderFor(form.text(kCollectionTitleLabel));
  EnsureDownloadFolder(folder);
  const std::string path = folder + CollectionDataFile::kFileName;
  if (FileExists(path) && ui::ShowMessage(kOverwriteQuestion, ui::kMessageYesNo, kNoticeTitle,
                                          form.window()) != ui::kAnswerYes)
    return;

  CollectionInfo info = m_held;
  info.title = form.text(kCollectionTitleLabel);
  info.author = form.text(kAuthorLabel);
  info.link = form.text(kLinkLabel);
  std::vector<EpisodeRow> marked;
  for (int row = 0; row < form.rowCount(kEpisodeList); ++row) {
    if (form.isRowChecked(kEpisodeList, row)) marked.push_back(EpisodeRowAt(form, row));
  }
  // The whole file is replaced at once, so nothing of an earlier export survives.
  if (!CollectionDataFile::Write(path, info, marked)) {
    ui::ShowMessage(kExportFailedText + path, ui::kMessageError, kNoticeTitle, form.window());
    return;
  }
  if (ui::ShowMessage(kExportedQuestion, ui::kMessageYesNo, kNoticeTitle, form.window()) ==
      ui::kAnswerYes)
    ui::OpenFolder(folder);
}

void CollectionTransfer::importFile() {
  ui::Form& form = m_window.form();
  ui::FileDialogRequest request;
  for (const ui::ControlSpec& control : form.table().controls) {
    if (control.name != kImportDialog) continue;
    request.title = control.property("title");
    request.filter = control.property("filter");
    // The proposed name inside the download root, which is where the dialog opens.
    request.fileName = DownloadRoot() + control.property("filename");
  }
  request.owner = form.window();
  const std::string path = ui::ChooseFileToOpen(request);
  if (path.empty()) return;

  const CollectionDataFile::Contents contents = CollectionDataFile::Read(path);
  const CollectionInfo& info = contents.info;
  form.setText(kCollectionTitleLabel, info.title);
  form.setText(kAuthorLabel, info.author);
  form.setText(kEpisodesLabel, "更新至  " + std::to_string(info.totalEpisodes) + "  集");
  form.setText(kLinkLabel, info.link);
  m_held.totalEpisodes = info.totalEpisodes;
  m_held.coverUrl = info.coverUrl;
  // The parts of a Bilibili video: its cover wants the site's headers.
  m_covers.show(kCollectionCover, info.coverUrl,
                IsBiliRouteAddress(info.link) ? BiliHeaderText() : std::string());

  form.deleteAllRows(kEpisodeList);
  for (const EpisodeRow& episode : contents.episodes) AddEpisodeRow(form, episode, -1);
  ui::SetClipboardText(form.text(kLinkLabel));
  ui::ShowMessage(kImportedText, ui::kMessageOk, kNoticeTitle, form.window());
}

}  // namespace shiliu
