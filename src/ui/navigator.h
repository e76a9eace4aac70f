#pragma once

#include <string>

class QWidget;

namespace shiliu::ui {

class Form;

enum class WindowKind { Video, Collection, Blogger };

// Switching among the three windows and ending the program; the application shell
// implements it and each window gets it at construction.
class Navigator {
 public:
  virtual ~Navigator() = default;

  // Opens a window: one that is loaded is made visible, set to its normal state and put
  // on top without taking the focus; otherwise it is loaded and shown, kept above owner
  // when one is given. The window that asked is left as it is. UI thread.
  virtual void open(WindowKind which, QWidget* owner = nullptr) = 0;

  // Puts the home window in front and visits a blogger's page there, as the user does
  // with the address in "编辑框_地址" and a click on "超级按钮_访问". UI thread.
  virtual void visitBloggerPage(const std::string& address) = 0;

  // The window's form while it is loaded, nullptr before.
  virtual Form* loadedForm(WindowKind which) const = 0;

  // Ends the program with exitCode: the windows leave the screen at once, the event loop
  // returns and the process ends right after, without waiting for running workers.
  virtual void endProcess(int exitCode) = 0;

  // A new line for the windows' quote label "透明标签_鸡汤"; empty when there is none.
  virtual std::string nextQuote() const = 0;
};

}  // namespace shiliu::ui
