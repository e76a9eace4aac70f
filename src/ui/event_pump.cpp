#include "ui/event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "ui/ui_thread.h"

namespace shiliu::ui {

void ProcessEvents() {
  if (IsUiThread()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PumpIfInput() {
  // Qt's pass over an empty queue costs next to nothing, so "only when input waits" is
  // the same call with no time budget.
  if (IsUiThread()) QCoreApplication::processEvents(QEventLoop::AllEvents, 0);
}

}  // namespace shiliu::ui
