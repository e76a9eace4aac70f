#include "support/gui/message_box_recorder.h"

namespace shiliu::test {

MessageBoxRecorder::MessageBoxRecorder() {
  ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
    m_shown.push_back({request.text, request.flags, request.title, request.owner != nullptr});
    if (request.flags != ui::kMessageYesNo) return ui::kAnswerOk;
    if (m_answers.empty()) return ui::kAnswerYes;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { ui::SetMessageBoxHook({}); }

void MessageBoxRecorder::answerNext(int answer) { m_answers.push_back(answer); }

}  // namespace shiliu::test
