#include "support/gui/gui_actions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "ui/form.h"

namespace shiliu::test {
namespace {

QTreeWidgetItem* SelectRow(ui::Form& form, const std::string& list, int row) {
  QTreeWidget* view = form.list(list);
  if (view == nullptr || row < 0 || row >= view->topLevelItemCount()) return nullptr;
  QTreeWidgetItem* item = view->topLevelItem(row);
  view->setCurrentItem(item);
  return item;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
  const QPointF global = widget->mapToGlobal(QPointF(local));
  QMouseEvent event(type, QPointF(local), global, Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

void ProcessPendingEvents() { QApplication::processEvents(QEventLoop::AllEvents); }

bool ClickButton(ui::Form& form, const std::string& name) {
  auto* button = qobject_cast<QAbstractButton*>(form.widget(name));
  if (button == nullptr || !button->isEnabled() || button->isHidden()) return false;
  button->click();
  return true;
}

bool ChooseItem(ui::Form& form, const std::string& name, const std::string& text) {
  auto* box = qobject_cast<QComboBox*>(form.widget(name));
  if (box == nullptr || !box->isEnabled() || box->isHidden()) return false;
  const int item = box->findText(QString::fromStdString(text));
  if (item < 0) return false;
  box->showPopup();
  QAbstractItemView* view = box->view();
  if (!WaitUntil([view] { return view->isVisible(); })) return false;
  // The item is taken with the keyboard: a click's release right after the list opened
  // is ignored by the box for a double-click interval.
  view->setCurrentIndex(box->model()->index(item, 0));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(view, &enter);
  return WaitUntil([view] { return !view->isVisible(); }) && box->currentIndex() == item;
}

void FireTimer(ui::Form& form, const std::string& name) {
  if (QTimer* timer = form.timer(name))
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

void ClickRow(ui::Form& form, const std::string& list, int row) {
  if (QTreeWidgetItem* item = SelectRow(form, list, row))
    emit form.list(list)->itemClicked(item, 1);
}

void DoubleClickRow(ui::Form& form, const std::string& list, int row) {
  if (QTreeWidgetItem* item = SelectRow(form, list, row))
    emit form.list(list)->itemDoubleClicked(item, 1);
}

void RightClickRow(ui::Form& form, const std::string& list, int row) {
  QTreeWidget* view = form.list(list);
  if (view == nullptr || row < 0 || row >= view->topLevelItemCount()) return;
  const QPoint at = view->visualItemRect(view->topLevelItem(row)).center();
  emit view->customContextMenuRequested(at);
}

void DragBy(QWidget* widget, QPoint delta) {
  const QPoint start = widget->rect().center();
  SendMouse(widget, QEvent::MouseButtonPress, start, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseMove, start + delta, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, start + delta, Qt::NoButton);
}

}  // namespace shiliu::test
