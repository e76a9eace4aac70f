#pragma once

#include <QPointer>
#include <QRect>
#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;
class QWidget;

namespace shiliu {

// A video player laid over a rectangle of a window: the picture only, no buttons or bar.
// The windows keep two of them (PortraitPlayer over the tall cover box, LandscapePlayer
// over the wide one), give them addresses to play and poll status() once a second to hide
// a player that has stopped.
//
// The media engine exists from construction, so every operation is safe before create():
// a play count or an address given early is kept, and playback without a picture area
// simply has nothing to draw on. Use from the user-interface thread only.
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
  // The output is declared first so that the player, which refers to it, goes first.
  std::unique_ptr<QAudioOutput> m_audio;
  std::unique_ptr<QMediaPlayer> m_player;
  // Owned by the window it sits in; goes away with it.
  QPointer<QVideoWidget> m_video;
  bool m_failed = false;
};

}  // namespace shiliu
