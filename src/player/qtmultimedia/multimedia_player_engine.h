#pragma once

#include <QPointer>
#include <memory>

#include "player/player_engine.h"

class QVideoSink;
class QVideoWidget;

namespace shiliu {

class MediaEngine;
class MediaReport;

// A player's engine on Qt Multimedia. The MediaEngine itself lives on the media thread
// (media_thread.h): every operation hands it a numbered command and returns at once, and
// status() reads the engine's report of the last command it carried out.
class MultimediaPlayerEngine : public PlayerEngine {
 public:
  MultimediaPlayerEngine();
  ~MultimediaPlayerEngine() override;
  MultimediaPlayerEngine(const MultimediaPlayerEngine&) = delete;
  MultimediaPlayerEngine& operator=(const MultimediaPlayerEngine&) = delete;

  void create(QWidget* parent, QRect rect) override;
  void setVisible(bool visible) override;
  bool isShown() const override;
  void play(const std::string& url) override;
  void setLoops(int loops) override;
  void stop() override;
  std::string status() const override;

 private:
  // Queues fn(engine, number) for the media thread; returns the new command's number.
  template <typename Fn>
  int send(Fn fn);

  // Touched on the media thread only; this object keeps it alive until its last command.
  std::shared_ptr<std::unique_ptr<MediaEngine>> m_engine;
  std::shared_ptr<MediaReport> m_report;
  // The engine draws here; each frame is passed on to the picture area. Let go on the
  // media thread once the engine is gone.
  QVideoSink* m_sink = nullptr;
  // Owned by the window it sits in; goes away with it.
  QPointer<QVideoWidget> m_video;
  int m_commands = 0;
  // The last address or stop command, and whether it starts playback.
  int m_playCommand = 0;
  bool m_playStarts = false;
};

}  // namespace shiliu
