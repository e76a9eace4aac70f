#include "player/player_control.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace shiliu {

PlayerControl::PlayerControl()
    : m_audio(std::make_unique<QAudioOutput>()), m_player(std::make_unique<QMediaPlayer>()) {
  m_player->setAudioOutput(m_audio.get());
  // The engine's error is not kept past the next state change, so remember it here until
  // the player is given something new to do.
  QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                   [this](QMediaPlayer::Error error) {
                     if (error != QMediaPlayer::NoError) m_failed = true;
                   });
}

PlayerControl::~PlayerControl() {
  // Detach from the picture area first: it belongs to the window and may outlive us.
  m_player->setVideoOutput(nullptr);
}

void PlayerControl::create(QWidget* parent, QRect rect) {
  if (!m_video) {
    m_video = new QVideoWidget(parent);
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    m_player->setVideoOutput(m_video.data());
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
  m_failed = false;
  m_player->setSource(QUrl(QString::fromStdString(url)));
  if (!url.empty()) m_player->play();
}

int PlayerControl::setPlayCount(int count) {
  // Zero means "no change" to the engine and negative numbers mean "forever"; a count the
  // user typed as 0 or less plays once instead.
  m_player->setLoops(count < 1 ? 1 : count);
  return m_player->loops();
}

void PlayerControl::stop() {
  m_failed = false;
  m_player->stop();
}

std::string PlayerControl::url() const { return m_player->source().toString().toStdString(); }

int PlayerControl::playCount() const { return m_player->loops(); }

std::string PlayerControl::status() const {
  if (m_failed) return "无法播放";
  if (m_player->playbackState() == QMediaPlayer::StoppedState) return kStoppedText;
  switch (m_player->mediaStatus()) {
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
