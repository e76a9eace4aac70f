#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/episode_row.h"
#include "support/fake_collection_site.h"
#include "support/gui/message_box_recorder.h"
#include "support/gui/shell_service_stub.h"
#include "support/temp_dir.h"
#include "ui/navigator.h"

namespace shiliu {

class CollectionWindow;
namespace ui {
class Form;
}

namespace test {

// Opens the collection window when the video window hands a collection link over, as the
// program's shell does; other windows are not opened.
class CollectionNavigator : public ui::Navigator {
 public:
  void open(ui::WindowKind which, QWidget* owner) override;
  void visitBloggerPage(const std::string&) override {}
  ui::Form* loadedForm(ui::WindowKind which) const override;
  void endProcess(int) override {}
  std::string nextQuote() const override { return {}; }

  std::unique_ptr<CollectionWindow> collection;
};

// Collection windows on the offscreen platform against the fake collection site, with
// the settings file in a fresh Documents folder (HOME) whose "抖音站点" points at the
// site, and the run directory in a fresh folder. Message boxes are recorded and answered
// (Yes unless told otherwise); the file dialog and "open folder" are stubbed.
class CollectionWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A new collection window, shown and with its players in place; several may be open.
  CollectionWindow& openWindow();
  CollectionWindow& window() { return *m_windows.front(); }
  ui::Form& form();

  // Puts text on the clipboard, presses the parse button of form and waits until the run
  // has ended and its messages are shown.
  void parse(const std::string& clipboard);
  void parse(ui::Form& form, const std::string& clipboard);
  // Presses a button and waits until every worker it started has finished.
  void press(ui::Form& form, const std::string& button);
  // Waits until no worker runs and nothing more is queued for the windows.
  void settle();

  // The episode rows from the top, and their status cells.
  std::vector<EpisodeRow> rows(ui::Form& form) const;
  std::vector<std::string> statuses(ui::Form& form) const;
  // Checks the rows whose number cell is one of numbers.
  void mark(ui::Form& form, const std::vector<std::string>& numbers);

  // The collection's download folder, and the names of the files in it, sorted.
  std::string collectionFolder() const;
  std::vector<std::string> files(const std::string& folder) const;

  const std::vector<MessageBoxRecorder::Shown>& boxes() const { return m_boxes.shown(); }
  std::vector<std::string> boxTexts() const;

  FakeCollectionSite m_site;
  TempDir m_home;
  TempDir m_run;
  MessageBoxRecorder m_boxes;
  ShellServiceStub m_shell;
  CollectionNavigator m_navigator;
  std::vector<std::unique_ptr<CollectionWindow>> m_windows;
};

}  // namespace test
}  // namespace shiliu
