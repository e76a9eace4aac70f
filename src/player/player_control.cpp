#include "player/player_control.h"

#include "player/player_engine.h"
#include "player/player_module.h"

namespace shiliu {

PlayerControl::PlayerControl() : m_engine(MakePlayerEngine()) {}

PlayerControl::~PlayerControl() = default;

void PlayerControl::create(QWidget* parent, QRect rect) { m_engine->create(parent, rect); }

void PlayerControl::setVisible(bool visible) { m_engine->setVisible(visible); }

bool PlayerControl::isShown() const { return m_engine->isShown(); }

void PlayerControl::setUrl(const std::string& url) {
  m_url = url;
  m_engine->play(url);
}

int PlayerControl::setPlayCount(int count) {
  // Zero means "no change" to the media engine and negative numbers mean "forever"; a
  // count the user typed as 0 or less plays once instead.
  m_loops = count < 1 ? 1 : count;
  m_engine->setLoops(m_loops);
  return m_loops;
}

void PlayerControl::stop() { m_engine->stop(); }

std::string PlayerControl::url() const { return m_url; }

int PlayerControl::playCount() const { return m_loops; }

std::string PlayerControl::status() const { return m_engine->status(); }

}  // namespace shiliu
