#include "ui/picture_box.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

namespace shiliu::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox() = default;

bool PictureBox::setPicture(const QByteArray& bytes) {
  m_movie.reset();
  m_movieBuffer.reset();
  m_image = QImage();
  if (!bytes.isEmpty()) {
    QBuffer probe;
    probe.setData(bytes);
    probe.open(QIODevice::ReadOnly);
    QImageReader reader(&probe);
    if (reader.supportsAnimation() && reader.imageCount() != 1) {
      m_movieBuffer = std::make_unique<QBuffer>();
      m_movieBuffer->setData(bytes);
      m_movieBuffer->open(QIODevice::ReadOnly);
      m_movie = std::make_unique<QMovie>(m_movieBuffer.get());
      if (m_movie->isValid()) {
        connect(m_movie.get(), &QMovie::frameChanged, this, [this] {
          m_image = m_movie->currentImage();
          update();
        });
        m_movie->start();
        m_image = m_movie->currentImage();
      } else {
        m_movie.reset();
        m_movieBuffer.reset();
      }
    }
    if (!m_movie) m_image = QImage::fromData(bytes);
  }
  update();
  return bytes.isEmpty() || !m_image.isNull();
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
