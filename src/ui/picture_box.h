#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>

class QBuffer;
class QMovie;

namespace shiliu::ui {

// A picture area ("图片框"): shows a JPEG, PNG, WebP or GIF picture centred in the box, a
// still one scaled to fit with its proportions kept, an animated GIF playing at its own
// size (shrunk only when it is larger than the box). Child controls
// placed in it draw over the picture.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // Decodes bytes and shows the picture; empty or undecodable bytes clear the box.
  // Returns false when non-empty bytes could not be decoded.
  bool setPicture(const QByteArray& bytes);
  bool hasPicture() const;
  // The still picture shown (the current frame of an animation); null when cleared.
  QImage picture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Plays `bytes` when they hold an animation of more than one frame; else leaves the box
  // without a movie.
  void startMovie(const QByteArray& bytes, const QByteArray& format);

  QImage m_image;
  // An animation reads its frames from the buffer while it plays; declared first so the
  // movie goes before the buffer it reads.
  std::unique_ptr<QBuffer> m_movieBuffer;
  std::unique_ptr<QMovie> m_movie;
};

}  // namespace shiliu::ui
