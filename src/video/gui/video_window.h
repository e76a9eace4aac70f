#pragma once

#include <memory>
#include <string>

#include "ui/app_window.h"
#include "video/video_state.h"

namespace shiliu {

class PictureShow;
class VideoBehaviour;

// The video window ("青蚨视频解析"): single-video parsing, its result area and history.
// This class is the frame: form, players, navigation, the one-second clock "时钟_实时"
// (quote rotation every 10 seconds, hiding stopped players, handing a collection link over
// to the collection window) and the shared parse state. The parse, publish and history
// behaviour attach to it through form(), state() and the players.
class VideoWindow : public ui::AppWindow {
 public:
  explicit VideoWindow(ui::Navigator& navigator, QWidget* owner = nullptr);
  ~VideoWindow() override;

  VideoState& state() { return m_state; }
  // An image post's pictures shown where a video would play.
  const PictureShow& pictureShow() const;
  // Ticks of "时钟_实时" counted by twos since the last quote change.
  int quoteTicks() const { return m_quoteTicks; }

  // Opening the window again also restarts its clock, which closing stopped.
  void reopen() override;

  // Hands a blogger's page over to the home window, which visits it. UI thread.
  void visitBloggerPage(const std::string& address);

 private:
  void onClockTick();
  void closeWindow();

  VideoState m_state;
  int m_quoteTicks = 0;
  // Parse, publish, history, downloads and options; goes before the state it uses.
  std::unique_ptr<VideoBehaviour> m_behaviour;
};

}  // namespace shiliu
