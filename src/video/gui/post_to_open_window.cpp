/*
 * Queues fn on the UI thread behind a QPointer, which reads as null once the window is destroyed,
 * so fn is then dropped.
 */
#include "video/gui/post_to_open_window.h"

#include <QPointer>

#include "ui/form.h"
#include "ui/framed_window.h"
#include "ui/ui_thread.h"

namespace shiliu {

void PostToOpenWindow(const ui::Form& form, std::function<void()> fn) {
  ui::PostToUi([window = QPointer<ui::FramedWindow>(form.window()), fn = std::move(fn)] {
    if (window) fn();
  });
}

}  // namespace shiliu
