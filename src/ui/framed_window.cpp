#include "ui/framed_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "ui/theme.h"
#include "ui/window_placement.h"

namespace shiliu::ui {
namespace {

constexpr int kFirstShownFallback = 500;  // ms

}  // namespace

FramedWindow::FramedWindow(const QString& title, QSize clientSize, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint) {
  setWindowTitle(title);
  setFixedSize(clientSize);
  setAttribute(Qt::WA_StyledBackground, false);
}

void FramedWindow::centreOnScreen() {
  QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target == nullptr) return;
  // The rule works in pixels of the display mode; Qt places windows in device-independent
  // pixels, so convert there and back.
  const qreal ratio = target->devicePixelRatio();
  const QRect area = target->geometry();
  const int scalePercent =
      static_cast<int>(std::lround(ratio * target->logicalDotsPerInch() / 96.0 * 100.0));
  const WindowPlace place =
      CentredWindowPlace(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio),
                         static_cast<int>(area.width() * ratio),
                         static_cast<int>(area.height() * ratio), scalePercent);
  move(area.left() + static_cast<int>(place.left / ratio),
       area.top() + static_cast<int>(place.top / ratio));
}

void FramedWindow::paintEvent(QPaintEvent*) {
  // Queued, so that handlers run after the window is on screen with its first picture.
  if (m_shownOnce && !m_announced) QTimer::singleShot(0, this, [this] { announceFirstShown(); });
  QPainter painter(this);
  const QRect all = rect();
  painter.fillRect(all, theme::Background());
  // An accent line along the top edge, then the thin edge and a soft inner shadow that
  // keeps the frameless window apart from what lies behind it.
  painter.fillRect(QRect(0, 0, width(), 3), theme::Accent());
  for (int i = 0; i < 4; ++i) {
    QColor shade(0, 0, 0, 22 - i * 5);
    painter.setPen(shade);
    painter.drawRect(all.adjusted(i, i, -1 - i, -1 - i));
  }
  painter.setPen(theme::Border().darker(130));
  painter.drawRect(all.adjusted(0, 0, -1, -1));
}

void FramedWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  m_dragging = true;
  m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
  event->accept();
}

void FramedWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  move(event->globalPosition().toPoint() - m_dragOffset);
  event->accept();
}

void FramedWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_dragging = false;
  QWidget::mouseReleaseEvent(event);
}

void FramedWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_shownOnce) return;
  m_shownOnce = true;
  // A platform that never draws the window (a minimized start) still gets the event.
  QTimer::singleShot(kFirstShownFallback, this, [this] { announceFirstShown(); });
}

void FramedWindow::announceFirstShown() {
  if (m_announced) return;
  m_announced = true;
  emit firstShown();
}

void FramedWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  emit closeRequested();
}

}  // namespace shiliu::ui
