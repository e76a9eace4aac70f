#include "blogger/gui/blogger_downloads.h"

#include <string>

#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_session.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace shiliu {

using namespace blogger_controls;

namespace {

constexpr char kAllDoneText[] = "恭喜!已全部执行完成";
constexpr char kNothingChosenText[] = "请选择要下载的视频,或是否已选择类型!";

WorksMediaChoice Only(bool video, bool cover, bool music) { return {video, cover, music}; }

}  // namespace

BloggerDownloads::BloggerDownloads(BloggerSession& session) : m_session(session) {
  ui::Form& form = m_session.form();
  form.onClick(kDownloadVideoButton, [this] { DownloadShownItem(Only(true, false, false)); });
  form.onClick(kDownloadCoverButton, [this] { DownloadShownItem(Only(false, true, false)); });
  form.onClick(kDownloadMusicButton, [this] { DownloadShownItem(Only(false, false, true)); });
  form.onClick(kDownloadCheckedButton,
               [this] { m_session.workers().Start([this] { DownloadCheckedWorks(); }); });
}

void BloggerDownloads::DownloadShownItem(WorksMediaChoice requested) {
  // The shown work as it is when the button is pressed; each press saves into files of
  // its own, also when several run at once.
  const ui::Form& form = m_session.form();
  WorksRow shown;
  shown.title = form.text(kTitleLabel);
  shown.coverUrl = form.text(kCoverLabel);
  shown.videoUrl = form.text(kVideoLabel);
  shown.musicUrl = form.text(kMusicLabel);
  const std::string author = form.text(kAuthorLabel);
  m_session.workers().Start([this, requested, shown, author] {
    SaveWorkMedia(PrepareBloggerFolder(author), shown, requested,
                  [this](const std::string& line) { m_session.Log(line); });
  });
}

void BloggerDownloads::DownloadCheckedWorks() {
  ui::Form& form = m_session.form();
  const std::string folder = PrepareBloggerFolder(form.text(kAuthorLabel));
  int done = 0;
  // The list and the boxes are read as the run reaches each row, so changes made
  // meanwhile count for the rows still to come.
  for (int row = 0; row < form.rowCount(kWorksList) && !m_session.workers().stopping(); ++row) {
    const WorksMediaChoice kinds{form.isChecked(kVideoBox), form.isChecked(kCoverBox),
                                 form.isChecked(kMusicBox)};
    if (!kinds.any()) break;
    if (!form.isRowChecked(kWorksList, row)) continue;
    WorksRow work;
    work.title = form.cellText(kWorksList, row, kWorksTitleColumn);
    work.coverUrl = form.cellText(kWorksList, row, kWorksCoverColumn);
    work.videoUrl = form.cellText(kWorksList, row, kWorksVideoColumn);
    work.musicUrl = form.cellText(kWorksList, row, kWorksMusicColumn);
    SaveWorkMedia(folder, work, kinds, [this](const std::string& line) { m_session.Log(line); });
    ++done;  // also when the row had nothing of the chosen kinds
  }
  if (m_session.workers().stopping()) return;
  if (done > 0) {
    m_session.Log(kAllDoneText);
    return;
  }
  m_session.Log(kNothingChosenText);
  ui::ShowMessage(kNothingChosenText, ui::kMessageInformation, kNoticeTitle, form.window());
}

}  // namespace shiliu
