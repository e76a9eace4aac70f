#include "ui/picture_button.h"

#include <QPainter>

#include "ui/image_decode.h"
#include "ui/theme.h"

namespace shiliu::ui {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setGlyph(const QString& glyph) {
  m_glyph = glyph;
  update();
}

bool PictureButton::setPicture(const QByteArray& bytes) {
  m_image = bytes.isEmpty() ? QImage() : DecodedImage(bytes);
  update();
  return bytes.isEmpty() || !m_image.isNull();
}

void PictureButton::setHoverPicture(const QByteArray& bytes) {
  m_hoverImage = bytes.isEmpty() ? QImage() : DecodedImage(bytes);
  update();
}

void PictureButton::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!m_image.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_hovered && !m_hoverImage.isNull()) {
      painter.drawImage(rect(), m_hoverImage);
      return;
    }
    painter.drawImage(rect(), m_image);
    if (m_hovered) painter.fillRect(rect(), QColor(255, 255, 255, 60));
    return;
  }
  const bool close = m_glyph == QLatin1String("close");
  if (m_hovered || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(close ? theme::Accent() : theme::Border());
    painter.drawEllipse(rect());
  }
  QPen pen(m_hovered && close ? QColor(Qt::white) : theme::Text(), 1.6);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRectF box = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
  if (close) {
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
  } else {
    const qreal y = box.center().y();
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
  }
}

}  // namespace shiliu::ui
