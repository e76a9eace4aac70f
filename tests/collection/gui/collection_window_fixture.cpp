/*
 * Provides the collection window test fixture, plus a navigator that opens at most one collection
 * window and reopens it on later requests. SetUp points HOME and XDG_CONFIG_HOME at a temporary
 * folder, makes a fresh run directory, and writes the fake site's origin into the settings before
 * any window is opened. The parse and press helpers go through settle, which waits for worker
 * threads and then drains queued events, so a test's assertions see runs that have ended. The row
 * helpers read the episode list cell by cell. TearDown settles before it destroys any window.
 */
#include "collection/gui/collection_window_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "app/paths.h"
#include "app/settings_file.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/episode_list_rows.h"
#include "support/folder_listing.h"
#include "support/gui/gui_actions.h"
#include "support/test_ca.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/worker.h"

namespace shiliu::test {

using namespace collection_controls;

// Only the Collection kind is handled. A second request reopens the window already held instead of
// building another, so the navigator owns at most one window.
void CollectionNavigator::open(ui::WindowKind which, QWidget* owner) {
  if (which != ui::WindowKind::Collection) return;
  if (collection) {
    collection->reopen();
    return;
  }
  collection = std::make_unique<CollectionWindow>(*this, owner);
  collection->showFirst();
}

// Returns null for every other kind, and also before open has built a window.
ui::Form* CollectionNavigator::loadedForm(ui::WindowKind which) const {
  return which == ui::WindowKind::Collection && collection ? &collection->form() : nullptr;
}

void CollectionWindowTest::SetUpTestSuite() { UseTestCa(); }

// The third setenv argument of 1 overwrites any inherited value, so the settings file lands in
// this test's own temporary home.
void CollectionWindowTest::SetUp() {
  ::setenv("HOME", m_home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (m_home.path() / ".config").c_str(), 1);
  SetRunDirectoryForTesting(m_run.path().string());
  // The default content is ensured first, and the site key is then written over it.
  SettingsFile::EnsureDefaultContent();
  SettingsFile::Write(kVideoSection, "抖音站点", m_site.origin());
}

// Settling comes first, so work a test left running or queued gets its chance to finish before the
// windows it touches are destroyed.
void CollectionWindowTest::TearDown() {
  settle();
  m_navigator.collection.reset();
  m_windows.clear();
  // An empty string clears the run directory override for the next test.
  SetRunDirectoryForTesting("");
}

// Windows are appended, so window() and form() keep referring to the first window opened even
// after a test opens more.
CollectionWindow& CollectionWindowTest::openWindow() {
  m_windows.push_back(std::make_unique<CollectionWindow>(m_navigator));
  m_windows.back()->showFirst();
  // Opening ends once the players stand over the cover boxes (their media engines start
  // right after the first paint).
  WaitUntil([this] { return m_windows.back()->playersCreated(); });
  // Drains whatever the window queued while its players were being placed.
  ProcessPendingEvents();
  return *m_windows.back();
}

ui::Form& CollectionWindowTest::form() { return window().form(); }

// The wait for workers is bounded at 30 seconds.
void CollectionWindowTest::settle() {
  ui::WaitForWorkers(std::chrono::seconds(30));
  ProcessPendingEvents();
}

void CollectionWindowTest::parse(const std::string& clipboard) { parse(form(), clipboard); }

// The clipboard is filled before the press, because press returns only after settling, when the
// parse run is already over.
void CollectionWindowTest::parse(ui::Form& form, const std::string& clipboard) {
  ui::SetClipboardText(clipboard);
  press(form, kParseButton);
}

void CollectionWindowTest::press(ui::Form& form, const std::string& button) {
  ClickButton(form, button);
  settle();
}

std::vector<EpisodeRow> CollectionWindowTest::rows(ui::Form& form) const {
  std::vector<EpisodeRow> result;
  for (int row = 0; row < form.rowCount(kEpisodeList); ++row)
    result.push_back(EpisodeRowAt(form, row));
  return result;
}

std::vector<std::string> CollectionWindowTest::statuses(ui::Form& form) const {
  std::vector<std::string> result;
  for (int row = 0; row < form.rowCount(kEpisodeList); ++row)
    result.push_back(form.cellText(kEpisodeList, row, kStatusColumn));
  return result;
}

// Only checks rows, never unchecks them; numbers are compared as exact strings, and a number with
// no matching row is ignored.
void CollectionWindowTest::mark(ui::Form& form, const std::vector<std::string>& numbers) {
  for (int row = 0; row < form.rowCount(kEpisodeList); ++row) {
    const std::string number = form.cellText(kEpisodeList, row, kNumberColumn);
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
      form.setRowChecked(kEpisodeList, row, true);
  }
}

// Joins the download root and the collection's name, with a trailing slash so a file name can be
// appended directly.
std::string CollectionWindowTest::collectionFolder() const {
  return DownloadRoot() + m_site.collection().name + "/";
}

std::vector<std::string> CollectionWindowTest::files(const std::string& folder) const {
  return EntryNames(folder);
}

// Keeps the recorder's order, so the texts appear in the order the boxes were shown.
std::vector<std::string> CollectionWindowTest::boxTexts() const {
  std::vector<std::string> texts;
  for (const auto& box : boxes()) texts.push_back(box.text);
  return texts;
}

}  // namespace shiliu::test
