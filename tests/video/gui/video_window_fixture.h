#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/gui/message_box_recorder.h"
#include "support/temp_dir.h"
#include "ui/navigator.h"
#include "video/gui/fake_sites.h"
#include "video/video_record.h"

namespace shiliu {

class VideoWindow;
namespace ui {
class Form;
}

namespace test {

// Remembers which windows the video window asked to open.
class RecordingNavigator : public ui::Navigator {
 public:
  void open(ui::WindowKind which, QWidget*) override { opened.push_back(which); }
  void visitBloggerPage(const std::string& address) override { visited.push_back(address); }
  ui::Form* loadedForm(ui::WindowKind) const override { return nullptr; }
  void endProcess(int) override {}
  std::string nextQuote() const override { return {}; }

  std::vector<ui::WindowKind> opened;
  std::vector<std::string> visited;
};

// A video window on the offscreen platform against the fake sites, with its settings
// file in a fresh Documents folder (HOME) and its run directory in a fresh folder. The
// settings point "抖音站点" and "B站接口" at the fake sites; message boxes are recorded.
class VideoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates and shows the window and waits until its stored state is loaded.
  VideoWindow& openWindow();
  // Waits for the window's workers and destroys it, as the program does at exit.
  void closeWindow();
  VideoWindow& window() { return *m_window; }
  ui::Form& form();

  // Puts text on the clipboard, presses the parse button and waits until the parse, its
  // publishing and its downloads are over.
  void parse(const std::string& clipboard);
  // Waits until no worker runs and nothing more is queued for the window.
  void settle();

  // The result labels and the original-link label.
  VideoRecord shownRecord();
  // Names of the files in the download folder, sorted.
  std::vector<std::string> downloadedFiles() const;
  std::string downloadFolder() const;
  std::string fileBytes(const std::string& name) const;
  // Message boxes shown so far.
  const std::vector<MessageBoxRecorder::Shown>& boxes() const { return m_boxes.shown(); }

  FakeSites m_sites;
  TempDir m_home;
  TempDir m_run;
  RecordingNavigator m_navigator;
  MessageBoxRecorder m_boxes;
  std::unique_ptr<VideoWindow> m_window;
};

}  // namespace test
}  // namespace shiliu
