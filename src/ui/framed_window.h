#pragma once

#include <QPoint>
#include <QWidget>

namespace shiliu::ui {

// A top-level window drawn without the system frame: fixed client size, a thin edge with
// a soft inner shadow painted by the window itself, and dragging by any point of the
// background or of a label (presses on buttons, boxes and lists stay with those
// controls). The window moves itself while dragged, which works with or without a
// window manager.
class FramedWindow : public QWidget {
  Q_OBJECT

 public:
  FramedWindow(const QString& title, QSize clientSize, QWidget* owner = nullptr);

  // Moves the window to the place the centring rule gives for the screen it is on.
  void centreOnScreen();

 signals:
  // Once, right after the window was first drawn (or shortly after it was first shown,
  // where nothing draws it).
  void firstShown();
  // The system asked to close the window (Alt+F4, a window manager's close); the owner of
  // the window decides what closing means. The window itself stays as it is.
  void closeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool m_dragging = false;
  QPoint m_dragOffset;  // press point relative to the window's top-left corner
  void announceFirstShown();

  bool m_shownOnce = false;
  bool m_announced = false;
};

}  // namespace shiliu::ui
