#pragma once

#include <string>

// The system clipboard's text, from any thread (a worker waits for the UI thread).

namespace shiliu::ui {

// The clipboard's text, empty when it holds none.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace shiliu::ui
