#pragma once

#include <functional>
#include <string>

class QWidget;

// Message boxes, callable from any thread: from a worker the box is shown by the UI thread
// while the worker waits for the answer.

namespace shiliu::ui {

// Flags: 0 OK; 4 Yes and No; 16 OK with the error icon; 64 OK with the information icon.
inline constexpr int kMessageOk = 0;
inline constexpr int kMessageYesNo = 4;
inline constexpr int kMessageError = 16;
inline constexpr int kMessageInformation = 64;

// Answers.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

struct MessageBoxRequest {
  std::string text;
  int flags = kMessageOk;
  std::string title;  // empty: the program's name
  QWidget* owner = nullptr;
};

// Shows a modal message box and returns the answer (kAnswerOk, or kAnswerYes / kAnswerNo
// for kMessageYesNo). owner, when given, is the window the box belongs to. Once the
// program is ending (RequestWorkersStop) no box opens and the answer is kAnswerNo or
// kAnswerOk.
int ShowMessage(const std::string& text, int flags = kMessageOk, const std::string& title = "",
                QWidget* owner = nullptr);

// Replaces the modal box by hook, which gets each request on the UI thread and returns the
// answer; an empty function brings the real box back. For tests: no modal loop blocks.
void SetMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook);

}  // namespace shiliu::ui
