#pragma once

#include <QAbstractButton>
#include <QImage>

namespace shiliu::ui {

// A small image button ("图形按钮"), such as a window's minimize and close buttons. It
// shows its picture when it has one and otherwise draws its glyph ("minimize" a bar,
// "close" a cross), so the window stays usable without picture resources.
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent = nullptr);

  void setGlyph(const QString& glyph);
  // Empty or undecodable bytes go back to the glyph; returns false for bad bytes.
  bool setPicture(const QByteArray& bytes);
  // The picture shown while the pointer is over the button; empty: the normal one, lit.
  void setHoverPicture(const QByteArray& bytes);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString m_glyph;
  QImage m_image;
  QImage m_hoverImage;
  bool m_hovered = false;
};

}  // namespace shiliu::ui
