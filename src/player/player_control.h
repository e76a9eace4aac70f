#pragma once

#include <QRect>
#include <memory>
#include <string>

class QWidget;

namespace shiliu {

class PlayerEngine;

// A video player laid over a rectangle of a window: the picture only, no buttons or bar.
// The windows keep two of them (PortraitPlayer over the tall cover box, LandscapePlayer
// over the wide one), give them addresses to play and poll status() once a second to hide
// a player that has stopped.
//
// The media engine exists from construction, so every operation is safe before create():
// a play count or an address given early is kept, and playback without a picture area
// simply has nothing to draw on. Use from the user-interface thread only.
//
// The engine comes from the player module (player_module.h), loaded with the first player,
// and runs on a media thread of its own: every operation hands it its command and returns
// at once, so stopping or replacing a playing video never holds up the window. Until the
// engine has carried a command out, status() tells what the command leads to ("正在连接"
// after an address, "已停止" after a stop). Without the module nothing plays and an
// address reads "无法播放".
class PlayerControl {
 public:
  // Status text of a player that is not playing: never started, stopped, or played to
  // the end. The windows compare status() with it.
  static constexpr const char* kStoppedText = "已停止";

  PlayerControl();
  ~PlayerControl();
  PlayerControl(const PlayerControl&) = delete;
  PlayerControl& operator=(const PlayerControl&) = delete;

  // Creates the picture area as a child of parent over rect (parent's coordinates). It
  // starts visible; the windows hide it right after. A second call moves the same area to
  // the new parent and place.
  void create(QWidget* parent, QRect rect);

  // Shows or hides the picture area; playback goes on either way. isShown() is the area's
  // own flag, whether or not its window is on screen.
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool isShown() const;

  // Replaces what the player plays by url and starts playing at once, shown or hidden.
  // An empty url leaves the player stopped with an empty picture area.
  void setUrl(const std::string& url);

  // How many times a video is played in a row before the player stops; counts below 1
  // play once. Applies to the address being played and to later ones. Returns the count
  // now in effect.
  int setPlayCount(int count);

  void stop();

  // The address last given to setUrl (empty before) and the play count in effect.
  std::string url() const;
  int playCount() const;

  // kStoppedText, or what the player is doing: "正在连接", "正在缓冲", "正在播放", or
  // "无法播放" once the address turned out unplayable (until the next setUrl or stop).
  std::string status() const;

 private:
  std::unique_ptr<PlayerEngine> m_engine;
  std::string m_url;
  int m_loops = 1;
};

}  // namespace shiliu
