#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "ui/ui_thread.h"
#include "ui/worker.h"

namespace shiliu::ui {
namespace {

// Touched on the UI thread only.
std::function<int(const MessageBoxRequest&)>& Hook() {
  static std::function<int(const MessageBoxRequest&)> hook;
  return hook;
}

// The answer of a box nobody sees, once the program is ending: the one that starts
// nothing further.
int UnseenAnswer(int flags) { return flags == kMessageYesNo ? kAnswerNo : kAnswerOk; }

int ShowModal(const MessageBoxRequest& request) {
  QMessageBox box(request.owner);
  box.setWindowTitle(request.title.empty() ? QApplication::applicationDisplayName()
                                           : QString::fromStdString(request.title));
  box.setText(QString::fromStdString(request.text));
  box.setTextFormat(Qt::PlainText);
  switch (request.flags) {
    case kMessageYesNo:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
      box.button(QMessageBox::No)->setText(QStringLiteral("否"));
      return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
    case kMessageError:
      box.setIcon(QMessageBox::Critical);
      break;
    case kMessageInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.exec();
  return kAnswerOk;
}

}  // namespace

int ShowMessage(const std::string& text, int flags, const std::string& title, QWidget* owner) {
  if (WorkersShouldStop()) return UnseenAnswer(flags);
  QPointer<QWidget> ownerPointer(owner);
  return CallOnUi([text, flags, title, ownerPointer] {
    // Looked at again here: the program may have begun to end while this waited in line.
    if (WorkersShouldStop()) return UnseenAnswer(flags);
    const MessageBoxRequest request{text, flags, title, ownerPointer.data()};
    if (Hook()) return Hook()(request);
    return ShowModal(request);
  });
}

void SetMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook) {
  CallOnUi([hook = std::move(hook)]() mutable { Hook() = std::move(hook); });
}

}  // namespace shiliu::ui
