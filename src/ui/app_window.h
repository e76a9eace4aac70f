#pragma once

#include <QString>
#include <memory>
#include <string>

#include "player/player_control.h"
#include "ui/form.h"
#include "ui/navigator.h"

class QWidget;

namespace shiliu::ui {

// What the three windows have in common: the form, built from its resource and centred
// on the screen; the two players, placed hidden over the tall cover box "图片框_封面"
// (PortraitPlayer) and the wide one "图片框_横封面" (LandscapePlayer) once the window
// has first been drawn; the minimize button; and the quote of "透明标签_鸡汤".
//
// Starting a media engine takes a few hundred milliseconds, so a player is constructed
// on first use or, at the latest, right after the window's first paint; a count or an
// address given before it is placed is kept (see PlayerControl). UI thread only.
//
// Behaviour classes attach to a window through form() (names of the form) and the
// players; they live in the feature's gui/ folder next to the window.
class AppWindow {
 public:
  AppWindow(const QString& formResource, Navigator& navigator, QWidget* owner);
  virtual ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  Form& form() const { return *m_form; }
  PlayerControl& portraitPlayer();
  PlayerControl& landscapePlayer();
  bool playersCreated() const { return m_playersCreated; }

  // Shows the window for the first time.
  void showFirst();
  // Navigation opened the window again while it was loaded.
  virtual void reopen();

 protected:
  Navigator& navigator() const { return m_navigator; }
  // Hides each player whose status reads stopped.
  void hideStoppedPlayers();
  // Puts a new random quote into "透明标签_鸡汤".
  void showNewQuote();

 private:
  void createPlayers();

  std::unique_ptr<Form> m_form;
  Navigator& m_navigator;
  // Constructed on first use; declared after the form so they go before their window.
  std::unique_ptr<PlayerControl> m_portrait;
  std::unique_ptr<PlayerControl> m_landscape;
  bool m_playersCreated = false;
};

}  // namespace shiliu::ui
