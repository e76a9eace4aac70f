#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/message_box.h"

namespace shiliu::test {

// While it lives, message boxes are not shown: each request is recorded and answered from
// the queued answers (kAnswerOk for plain boxes and kAnswerYes for Yes/No boxes once the
// queue is empty). Works for boxes asked for by workers too.
class MessageBoxRecorder {
 public:
  struct Shown {
    std::string text;
    int flags = 0;
    std::string title;
    bool owned = false;  // an owner window was given
  };

  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // The answer to give to the next Yes/No box.
  void answerNext(int answer);
  // Every box asked for so far, in order. Call on the UI thread.
  const std::vector<Shown>& shown() const { return m_shown; }

 private:
  std::vector<Shown> m_shown;
  std::deque<int> m_answers;
};

}  // namespace shiliu::test
