#include "player/unavailable_player_engine.h"

#include "player/player_control.h"

namespace shiliu {

void UnavailablePlayerEngine::create(QWidget*, QRect) {}

void UnavailablePlayerEngine::setVisible(bool) {}

bool UnavailablePlayerEngine::isShown() const { return false; }

void UnavailablePlayerEngine::play(const std::string& url) { m_hasAddress = !url.empty(); }

void UnavailablePlayerEngine::setLoops(int) {}

void UnavailablePlayerEngine::stop() { m_hasAddress = false; }

std::string UnavailablePlayerEngine::status() const {
  return m_hasAddress ? "无法播放" : PlayerControl::kStoppedText;
}

}  // namespace shiliu
