#include "player/player_control.h"

#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

#include "player/media_engine.h"
#include "player/media_thread.h"

namespace shiliu {

PlayerControl::PlayerControl()
    : m_engine(std::make_shared<std::unique_ptr<MediaEngine>>()),
      m_report(std::make_shared<MediaReport>()),
      m_sink(new QVideoSink) {
  // The sink is made here first: it sets up the media backend on this thread before the
  // engine uses it on the media thread.
  RunOnMediaThread([engine = m_engine, report = m_report, sink = m_sink] {
    *engine = std::make_unique<MediaEngine>(report, sink);
  });
}

PlayerControl::~PlayerControl() {
  RunOnMediaThread([engine = m_engine, sink = m_sink] {
    engine->reset();
    // The sink lives on the user-interface thread, which deletes it.
    sink->deleteLater();
  });
}

template <typename Fn>
int PlayerControl::send(Fn fn) {
  const int command = ++m_commands;
  RunOnMediaThread([engine = m_engine, fn = std::move(fn), command] {
    if (*engine) fn(**engine, command);
  });
  return command;
}

void PlayerControl::create(QWidget* parent, QRect rect) {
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

void PlayerControl::setVisible(bool visible) {
  if (m_video) m_video->setVisible(visible);
}

bool PlayerControl::isShown() const { return m_video && !m_video->isHidden(); }

void PlayerControl::setUrl(const std::string& url) {
  m_url = url;
  m_playStarts = !url.empty();
  m_playCommand = send([source = QUrl(QString::fromStdString(url))](
                           MediaEngine& engine, int command) { engine.play(source, command); });
}

int PlayerControl::setPlayCount(int count) {
  // Zero means "no change" to the engine and negative numbers mean "forever"; a count the
  // user typed as 0 or less plays once instead.
  m_loops = count < 1 ? 1 : count;
  send([loops = m_loops](MediaEngine& engine, int command) { engine.setLoops(loops, command); });
  return m_loops;
}

void PlayerControl::stop() {
  m_playStarts = false;
  m_playCommand = send([](MediaEngine& engine, int command) { engine.stop(command); });
}

std::string PlayerControl::url() const { return m_url; }

int PlayerControl::playCount() const { return m_loops; }

std::string PlayerControl::status() const {
  const MediaReport::Snapshot now = m_report->get();
  if (now.handled < m_playCommand) return m_playStarts ? "正在连接" : kStoppedText;
  if (now.failed) return "无法播放";
  if (now.playback == QMediaPlayer::StoppedState) return kStoppedText;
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
