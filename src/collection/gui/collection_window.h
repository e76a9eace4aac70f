#pragma once

#include <memory>

#include "ui/app_window.h"

namespace shiliu {

class CollectionBehaviour;

// The collection window ("青蚨合集解析"): a collection's summary and episode list. This
// class is the frame: form, players, navigation and the one-second clock "时钟_实时",
// which hides stopped players and changes the quote five times, 10 to 50 seconds after
// the window was created. Its behaviour (CollectionBehaviour) attaches through form()
// and the players.
class CollectionWindow : public ui::AppWindow {
 public:
  explicit CollectionWindow(ui::Navigator& navigator, QWidget* owner = nullptr);
  ~CollectionWindow() override;

  // Set while a double click is starting a player, so the clock does not hide the player
  // before it has begun to play.
  void setPlaybackStarting(bool starting) { m_playbackStarting = starting; }
  bool playbackStarting() const { return m_playbackStarting; }

 private:
  void onClockTick();

  int m_clockTicks = 0;  // counted by twos, never reset
  bool m_playbackStarting = false;
  // Parse, list, downloads, export and import; created last, destroyed first.
  std::unique_ptr<CollectionBehaviour> m_behaviour;
};

}  // namespace shiliu
