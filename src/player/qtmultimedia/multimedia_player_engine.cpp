#include "player/qtmultimedia/multimedia_player_engine.h"

#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

#include "player/player_control.h"
#include "player/qtmultimedia/media_engine.h"
#include "player/qtmultimedia/media_thread.h"

namespace shiliu {

MultimediaPlayerEngine::MultimediaPlayerEngine()
    : m_engine(std::make_shared<std::unique_ptr<MediaEngine>>()),
      m_report(std::make_shared<MediaReport>()),
      m_sink(new QVideoSink) {
  // The sink is made here first: it sets up the media backend on this thread before the
  // engine uses it on the media thread.
  RunOnMediaThread([engine = m_engine, report = m_report, sink = m_sink] {
    *engine = std::make_unique<MediaEngine>(report, sink);
  });
}

MultimediaPlayerEngine::~MultimediaPlayerEngine() {
  RunOnMediaThread([engine = m_engine, sink = m_sink] {
    engine->reset();
    // The sink lives on the user-interface thread, which deletes it.
    sink->deleteLater();
  });
}

template <typename Fn>
int MultimediaPlayerEngine::send(Fn fn) {
  const int command = ++m_commands;
  RunOnMediaThread([engine = m_engine, fn = std::move(fn), command] {
    if (*engine) fn(**engine, command);
  });
  return command;
}

void MultimediaPlayerEngine::create(QWidget* parent, QRect rect) {
  if (!m_video) {
    m_video = new QVideoWidget(parent);
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    // Frames come from the engine's threads; the connection queues them to the area.
    QObject::connect(m_sink, &QVideoSink::videoFrameChanged, m_video->videoSink(),
                     &QVideoSink::setVideoFrame);
  } else if (m_video->parentWidget() != parent) {
    m_video->setParent(parent);
  }
  m_video->setGeometry(rect);
  m_video->raise();
  m_video->show();
}

void MultimediaPlayerEngine::setVisible(bool visible) {
  if (m_video) m_video->setVisible(visible);
}

bool MultimediaPlayerEngine::isShown() const { return m_video && !m_video->isHidden(); }

void MultimediaPlayerEngine::play(const std::string& url) {
  m_playStarts = !url.empty();
  m_playCommand = send([source = QUrl(QString::fromStdString(url))](
                           MediaEngine& engine, int command) { engine.play(source, command); });
}

void MultimediaPlayerEngine::setLoops(int loops) {
  send([loops](MediaEngine& engine, int command) { engine.setLoops(loops, command); });
}

void MultimediaPlayerEngine::stop() {
  m_playStarts = false;
  m_playCommand = send([](MediaEngine& engine, int command) { engine.stop(command); });
}

std::string MultimediaPlayerEngine::status() const {
  const MediaReport::Snapshot now = m_report->get();
  if (now.handled < m_playCommand) return m_playStarts ? "正在连接" : PlayerControl::kStoppedText;
  if (now.failed) return "无法播放";
  if (now.playback == QMediaPlayer::StoppedState) return PlayerControl::kStoppedText;
  switch (now.media) {
    case QMediaPlayer::InvalidMedia:
      return "无法播放";
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
      return "正在缓冲";
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
      return "正在播放";
    default:
      return "正在连接";
  }
}

}  // namespace shiliu
