#pragma once

#include "player/player_engine.h"

namespace shiliu {

// The engine of a player when the player module cannot be loaded: there is no picture
// area and nothing plays, so that the windows go on without video. An address reads
// "无法播放" until the next address or stop, as an unplayable one does with the module.
class UnavailablePlayerEngine : public PlayerEngine {
 public:
  void create(QWidget* parent, QRect rect) override;
  void setVisible(bool visible) override;
  bool isShown() const override;
  void play(const std::string& url) override;
  void setLoops(int loops) override;
  void stop() override;
  std::string status() const override;

 private:
  bool m_hasAddress = false;
};

}  // namespace shiliu
