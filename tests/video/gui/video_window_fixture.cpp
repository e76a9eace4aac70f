/*
 * Implements the video window fixture. SetUp points HOME and XDG_CONFIG_HOME at a fresh folder and
 * sets the run directory before any settings are written, so the window sees only what the test
 * stores. openWindow builds the window over the recording navigator and settles it. parse drives
 * the clipboard and parse button, then waits for quiet. TearDown closes the window before it
 * clears the run directory. The file helpers read from DownloadRoot.
 */
#include "video/gui/video_window_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/paths.h"
#include "app/settings_file.h"
#include "support/folder_listing.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/worker.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"

namespace shiliu::test {

using namespace video_controls;

// The environment is set before any settings call, so the settings written below go to the
// temporary home.
void VideoWindowTest::SetUp() {
  ::setenv("HOME", m_home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (m_home.path() / ".config").c_str(), 1);
  SetRunDirectoryForTesting(m_run.path().string());
  // A settings file as the first start leaves it, with the two hosts filled in.
  SettingsFile::EnsureDefaultContent();
  // These come after EnsureDefaultContent, so the two fake hosts replace whatever the default
  // content put there.
  SettingsFile::Write(kVideoSection, "抖音站点", m_sites.douyinSite());
  SettingsFile::Write(kVideoSection, "B站接口", m_sites.serviceBase());
}

void VideoWindowTest::TearDown() {
  // The window is closed first, waiting for its workers, while the run directory still points at
  // the temporary folder.
  closeWindow();
  SetRunDirectoryForTesting("");
}

VideoWindow& VideoWindowTest::openWindow() {
  // If a window is already open, assigning a new one destroys it.
  m_window = std::make_unique<VideoWindow>(m_navigator);
  m_window->showFirst();
  settle();
  return *m_window;
}

void VideoWindowTest::closeWindow() {
  // Returns at once when no window exists, so TearDown after an explicit closeWindow does nothing
  // more.
  if (!m_window) return;
  settle();
  m_window.reset();
}

ui::Form& VideoWindowTest::form() { return m_window->form(); }

void VideoWindowTest::settle() {
  // Workers are awaited first and pending events second, so events queued by a finishing worker
  // are still delivered before returning.
  ui::WaitForWorkers(std::chrono::seconds(30));
  ProcessPendingEvents();
}

void VideoWindowTest::parse(const std::string& clipboard) {
  ui::SetClipboardText(clipboard);
  ClickButton(form(), kParseButton);
  // The wait ends only when three things hold: no worker runs, the parse timer is stopped (period
  // 0), and the button is enabled again. The wait is bounded by 30 seconds.
  WaitUntil(
      [this] {
        return ui::RunningWorkers() == 0 && form().timerPeriod(kParseTimer) == 0 &&
               form().isEnabled(kParseButton);
      },
      std::chrono::seconds(30));
  settle();
}

VideoRecord VideoWindowTest::shownRecord() {
  // Orientation is not read from the form and is always 0 in this record.
  return {form().text(kTitleLabel), form().text(kCoverLabel), form().text(kVideoLabel),
          form().text(kMusicLabel), form().text(kLinkLabel),  0};
}

std::string VideoWindowTest::downloadFolder() const { return DownloadRoot(); }

std::vector<std::string> VideoWindowTest::downloadedFiles() const {
  return SavedFileNames(DownloadRoot());
}

std::string VideoWindowTest::fileBytes(const std::string& name) const {
  std::ifstream in(DownloadRoot() + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace shiliu::test
