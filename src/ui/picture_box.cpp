#include "ui/picture_box.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

#include "ui/image_decode.h"

namespace shiliu::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox() = default;

bool PictureBox::setPicture(const QByteArray& bytes) {
  m_movie.reset();
  m_movieBuffer.reset();
  m_image = QImage();
  if (!bytes.isEmpty()) {
    const QByteArray format = SniffedImageFormat(bytes);
    // PNG and JPEG pictures are stills; other formats may hold an animation.
    if (format != "png" && format != "jpeg") startMovie(bytes, format);
    if (!m_movie) m_image = DecodedImage(bytes);
  }
  update();
  return bytes.isEmpty() || !m_image.isNull();
}

void PictureBox::startMovie(const QByteArray& bytes, const QByteArray& format) {
  QBuffer probe;
  probe.setData(bytes);
  probe.open(QIODevice::ReadOnly);
  QImageReader reader(&probe, format);
  if (!format.isEmpty()) reader.setAutoDetectImageFormat(false);
  if (!reader.supportsAnimation() || reader.imageCount() == 1) return;
  m_movieBuffer = std::make_unique<QBuffer>();
  m_movieBuffer->setData(bytes);
  m_movieBuffer->open(QIODevice::ReadOnly);
  m_movie = std::make_unique<QMovie>(m_movieBuffer.get(), format);
  if (!m_movie->isValid()) {
    m_movie.reset();
    m_movieBuffer.reset();
    return;
  }
  connect(m_movie.get(), &QMovie::frameChanged, this, [this] {
    m_image = m_movie->currentImage();
    update();
  });
  m_movie->start();
  m_image = m_movie->currentImage();
}

bool PictureBox::hasPicture() const { return !m_image.isNull(); }

QImage PictureBox::picture() const { return m_image; }

void PictureBox::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Stills are fitted to the box; an animation (the loading picture) keeps its own size
  // unless it is larger than the box.
  QSize fitted = m_image.size();
  if (!m_movie || fitted.width() > width() || fitted.height() > height())
    fitted = fitted.scaled(size(), Qt::KeepAspectRatio);
  const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                     fitted.width(), fitted.height());
  painter.drawImage(target, m_image);
}

}  // namespace shiliu::ui
