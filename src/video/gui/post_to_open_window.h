#pragma once

#include <functional>

namespace shiliu::ui {
class Form;
}

namespace shiliu {

// Runs fn on the UI thread, queued behind earlier writes, unless the form's window is gone
// by then: for results of the window's workers that need more than one property write.
void PostToOpenWindow(const ui::Form& form, std::function<void()> fn);

}  // namespace shiliu
