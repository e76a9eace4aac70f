#pragma once

#include <QMediaPlayer>
#include <memory>
#include <mutex>

class QAudioOutput;
class QUrl;
class QVideoSink;

namespace shiliu {

// What a media engine is doing, written on the media thread and read on the
// user-interface thread.
class MediaReport {
 public:
  struct Snapshot {
    // Number of the last command the engine has carried out (commands count from 1).
    int handled = 0;
    QMediaPlayer::PlaybackState playback = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus media = QMediaPlayer::NoMedia;
    // The address could not be played; kept until the next address or stop, because the
    // engine forgets its error at the next state change.
    bool failed = false;
  };

  Snapshot get() const;
  // Runs change on the snapshot under the lock.
  template <typename Change>
  void update(Change change) {
    std::lock_guard lock(m_mutex);
    change(m_snapshot);
  }

 private:
  mutable std::mutex m_mutex;
  Snapshot m_snapshot;
};

// The media engine of one player: a QMediaPlayer with its audio output, drawing into a
// video sink. Made, driven and destroyed on the media thread only (see media_thread.h);
// each command carries its number, which the report shows once it is carried out.
class MediaEngine {
 public:
  MediaEngine(std::shared_ptr<MediaReport> report, QVideoSink* sink);
  ~MediaEngine();
  MediaEngine(const MediaEngine&) = delete;
  MediaEngine& operator=(const MediaEngine&) = delete;

  // Replaces what is played by url and starts playing; an empty url only stops.
  void play(const QUrl& url, int command);
  void stop(int command);
  void setLoops(int loops, int command);

 private:
  // Copies the player's state into the report, with the command just carried out.
  void report(int command);

  std::shared_ptr<MediaReport> m_report;
  // The output is declared first so that the player, which refers to it, goes first.
  std::unique_ptr<QAudioOutput> m_audio;
  std::unique_ptr<QMediaPlayer> m_player;
};

}  // namespace shiliu
