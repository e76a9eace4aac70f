#include "blogger/gui/blogger_window.h"

namespace shiliu {

BloggerWindow::BloggerWindow(ui::Navigator& navigator)
    : AppWindow(QStringLiteral(":/forms/blogger_window.form"), navigator, nullptr) {
  ui::Form& f = form();
  f.onClick("图形按钮_关闭", [this] { this->navigator().endProcess(0); });
  f.onCloseRequested([this] { this->navigator().endProcess(0); });
  f.onClick("超级按钮_主页", [this] { this->navigator().open(ui::WindowKind::Video); });
  f.onClick("超级按钮5", [this] { this->navigator().open(ui::WindowKind::Collection); });
}

QWidget* BloggerWindow::browserArea() const { return form().widget("外形框_浏览"); }

}  // namespace shiliu
