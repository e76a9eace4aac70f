#include "player/qtmultimedia/media_engine.h"

#include <QAudioOutput>
#include <QUrl>
#include <QVideoSink>

namespace shiliu {

MediaReport::Snapshot MediaReport::get() const {
  std::lock_guard lock(m_mutex);
  return m_snapshot;
}

MediaEngine::MediaEngine(std::shared_ptr<MediaReport> report, QVideoSink* sink)
    : m_report(std::move(report)),
      m_audio(std::make_unique<QAudioOutput>()),
      m_player(std::make_unique<QMediaPlayer>()) {
  m_player->setAudioOutput(m_audio.get());
  m_player->setVideoSink(sink);
  QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                   [this](QMediaPlayer::Error error) {
                     if (error == QMediaPlayer::NoError) return;
                     m_report->update([](MediaReport::Snapshot& now) { now.failed = true; });
                   });
  QObject::connect(
      m_player.get(), &QMediaPlayer::playbackStateChanged, m_player.get(),
      [this](QMediaPlayer::PlaybackState state) {
        m_report->update([state](MediaReport::Snapshot& now) { now.playback = state; });
      });
  QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                   [this](QMediaPlayer::MediaStatus status) {
                     m_report->update([status](MediaReport::Snapshot& now) { now.media = status; });
                   });
}

MediaEngine::~MediaEngine() {
  // The sink belongs to the player control, which lets it go after this engine.
  m_player->setVideoSink(nullptr);
}

void MediaEngine::play(const QUrl& url, int command) {
  m_report->update([](MediaReport::Snapshot& now) { now.failed = false; });
  m_player->setSource(url);
  if (!url.isEmpty()) m_player->play();
  report(command);
}

void MediaEngine::stop(int command) {
  m_report->update([](MediaReport::Snapshot& now) { now.failed = false; });
  m_player->stop();
  report(command);
}

void MediaEngine::setLoops(int loops, int command) {
  m_player->setLoops(loops);
  report(command);
}

void MediaEngine::report(int command) {
  const auto playback = m_player->playbackState();
  const auto media = m_player->mediaStatus();
  m_report->update([&](MediaReport::Snapshot& now) {
    now.handled = command;
    now.playback = playback;
    now.media = media;
  });
}

}  // namespace shiliu
