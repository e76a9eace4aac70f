/*
 * Wires the works list and its buttons on the session's form to handlers that all run on the UI
 * thread. Choosing a row copies its cells into the detail labels and fetches the cover on a
 * worker. A double click either opens a folder or collection row, or plays the work in the player
 * that matches its orientation column. Playing also starts the play timer, whose ticks hide the
 * playing player once its status reads stopped and then switch the timer off. The shown pictures,
 * the visit mode and both players live in the session and are shared with its other parts.
 */
#include "blogger/gui/blogger_works_list.h"

#include <string>

#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_session.h"
#include "blogger/list_page.h"
#include "blogger/works_row.h"
#include "net/url_read.h"
#include "player/player_control.h"
#include "ui/clipboard.h"
#include "ui/event_pump.h"
#include "ui/form.h"
#include "video/image_post.h"

namespace shiliu {

using namespace blogger_controls;

namespace {
// The period set when playing starts; hideFinishedPlayer sets it back to 0 to stop the ticks.
constexpr int kPlayTimerPeriod = 1000;
}

BloggerWorksList::BloggerWorksList(BloggerSession& session) : m_session(session) {
  ui::Form& form = m_session.form();
  form.onCurrentRowChanged(kWorksList, [this](int row) { showDetails(row); });
  form.onDoubleClick(kWorksList, [this] { play(); });
  form.onTimer(kPlayTimer, [this] { hideFinishedPlayer(); });
  form.onClick(kCloseCoversButton, [this] { closeVideoAndCovers(); });
  form.onClick(kCopyTitleButton, [this] { copyLabel(kTitleLabel); });
  form.onClick(kCopyCoverButton, [this] { copyLabel(kCoverLabel); });
  form.onClick(kCopyVideoButton, [this] { copyLabel(kVideoLabel); });
  form.onClick(kCopyMusicButton, [this] { copyLabel(kMusicLabel); });
  form.onClick(kCheckAllButton, [this] { checkRows(false); });
  form.onClick(kInvertButton, [this] { checkRows(true); });
}

void BloggerWorksList::showDetails(int row) {
  // While an analysis runs, changing rows leaves the shown details as they are.
  if (m_session.analysisRunning()) return;
  ui::Form& form = m_session.form();
  // Row -1 (no current row) and rows whose number cell is empty show nothing.
  if (row < 0 || form.cellText(kWorksList, row, kWorksNumberColumn).empty()) return;
  form.setText(kTitleLabel, form.cellText(kWorksList, row, kWorksTitleColumn));
  const std::string cover = form.cellText(kWorksList, row, kWorksCoverColumn);
  form.setText(kCoverLabel, cover);
  // An image post's video label says so; its pictures are kept for the "下" button.
  std::vector<std::string> pictures = ReadImageList(form.rowData(kWorksList, row));
  form.setText(kVideoLabel, pictures.empty() ? form.cellText(kWorksList, row, kWorksVideoColumn)
                                             : ImagePostSummary(pictures.size()));
  m_session.setShownPictures(std::move(pictures));
  form.setText(kMusicLabel, form.cellText(kWorksList, row, kWorksMusicColumn));
  // The tall box shows the cover whatever the work's orientation. The picture is fetched
  // on a worker so that going through the list never waits for the network.
  form.setVisible(kPortraitPicture, true);
  // Each selection takes a new number. E.g. choosing rows 3 and then 4 quickly gives fetches 1 and
  // 2; if fetch 1 ends last, its bytes are dropped because m_coverFetch is already 2.
  const unsigned fetch = ++m_coverFetch;
  m_session.workers().Start([this, fetch, cover] {
    // A row without a cover address makes no request, and the picture is given empty bytes.
    const std::string bytes = cover.empty() ? std::string() : ReadUrlBytes(cover);
    if (fetch == m_coverFetch) m_session.form().setPicture(kPortraitPicture, bytes);
  });
}

void BloggerWorksList::play() {
  ui::Form& form = m_session.form();
  const int row = form.currentRow(kWorksList);
  if (row < 0 || form.cellText(kWorksList, row, kWorksNumberColumn).empty()) return;
  // Folder and collection rows are opened, not played.
  if (IsListRowTitle(form.cellText(kWorksList, row, kWorksTitleColumn))) {
    openListRow(row);
    return;
  }
  // An image post plays its background music.
  const std::string video = m_session.shownPictures().empty()
                                ? form.text(kVideoLabel)
                                : form.cellText(kWorksList, row, kWorksVideoColumn);
  PlayerControl& portrait = m_session.portraitPlayer();
  PlayerControl& landscape = m_session.landscapePlayer();
  // Only the text "0" picks the portrait player; any other text, the empty one included, picks the
  // landscape player. The mode set here is what hideFinishedPlayer checks.
  if (form.cellText(kWorksList, row, kWorksOrientationColumn) != "0") {
    landscape.setUrl(video);
    landscape.show();
    portrait.stop();
    portrait.hide();
    form.setVisible(kLandscapePicture, true);
    m_session.visit().setMode(BloggerVisit::kLandscapePlaying);
  } else {
    portrait.setUrl(video);
    portrait.show();
    landscape.stop();
    landscape.hide();
    form.setVisible(kLandscapePicture, false);
    m_session.visit().setMode(BloggerVisit::kPortraitPlaying);
  }
  // Music has no picture to show: the cover stays in sight.
  if (!m_session.shownPictures().empty()) {
    portrait.hide();
    landscape.hide();
  }
  // Starts the ticks that hide the player once it has stopped.
  form.setTimerPeriod(kPlayTimer, kPlayTimerPeriod);
  m_session.Log("执行播放视频");
}

void BloggerWorksList::openListRow(int row) {
  ui::Form& form = m_session.form();
  const std::string link = form.cellText(kWorksList, row, kWorksVideoColumn);
  // Collection rows go to the collection window. Folder rows are visited as if the user had typed
  // the address and pressed the visit button.
  if (form.cellText(kWorksList, row, kWorksTitleColumn).starts_with(kCollectionRowMarker)) {
    m_session.Log("已转到 合集窗口 解析");
    m_session.handCollectionOver(link);
    return;
  }
  // A folder's page lists its works, which the capture takes as the next list.
  form.setText(kAddressEdit, link);
  form.click(kVisitButton);
}

// Each player is checked only in its own mode, so a stopped player of the other orientation
// neither hides anything nor ends the timer.
void BloggerWorksList::hideFinishedPlayer() {
  ui::Form& form = m_session.form();
  const int mode = m_session.visit().mode();
  PlayerControl& portrait = m_session.portraitPlayer();
  PlayerControl& landscape = m_session.landscapePlayer();
  if (portrait.status() == PlayerControl::kStoppedText && mode == BloggerVisit::kPortraitPlaying) {
    portrait.hide();
    form.setTimerPeriod(kPlayTimer, 0);
  }
  if (landscape.status() == PlayerControl::kStoppedText &&
      mode == BloggerVisit::kLandscapePlaying) {
    landscape.hide();
    form.setVisible(kLandscapePicture, false);
    form.setTimerPeriod(kPlayTimer, 0);
  }
}

// Stops both players whatever the mode and hides both cover boxes.
void BloggerWorksList::closeVideoAndCovers() {
  ui::Form& form = m_session.form();
  m_session.portraitPlayer().stop();
  m_session.landscapePlayer().stop();
  form.setVisible(kPortraitPicture, false);
  form.setVisible(kLandscapePicture, false);
  m_session.Log("已关闭视频和封面");
}

void BloggerWorksList::copyLabel(const char* label) {
  ui::SetClipboardText(m_session.form().text(label));
}

// With invert false every row becomes checked; with true each row's mark is flipped. PumpIfInput
// lets pending input run between rows in a long list.
void BloggerWorksList::checkRows(bool invert) {
  ui::Form& form = m_session.form();
  for (int row = 0; row < form.rowCount(kWorksList); ++row) {
    form.setRowChecked(kWorksList, row, invert ? !form.isRowChecked(kWorksList, row) : true);
    ui::PumpIfInput();
  }
}

}  // namespace shiliu
