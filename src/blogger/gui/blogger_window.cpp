/*
 * Builds the blogger window's frame from its form: the close and navigation buttons, the
 * word-wrapping status label, the browser host and, last, the behaviour that attaches to all of
 * them. The browser host is made in the initializer list, so it exists before BloggerBehaviour is
 * constructed with *this. createBrowser or showBrowserUnavailable then fills the framed browser
 * area once at start-up. handCollectionOver passes a link to the collection window through the
 * clipboard and that window's parse button.
 */
#include "blogger/gui/blogger_window.h"

#include <QLabel>

#include "app/paths.h"
#include "blogger/gui/blogger_behaviour.h"
#include "browser/browser_engine.h"
#include "browser/browser_host.h"
#include "ui/clipboard.h"
#include "ui/form.h"

namespace shiliu {

BloggerWindow::BloggerWindow(ui::Navigator& navigator)
    : AppWindow(QStringLiteral(":/forms/blogger_window.form"), navigator, nullptr),
      m_browser(std::make_unique<BrowserHost>()) {
  ui::Form& f = form();
  // The close button and a close request of the window both end the whole process with code 0.
  f.onClick("图形按钮_关闭", [this] { this->navigator().endProcess(0); });
  f.onCloseRequested([this] { this->navigator().endProcess(0); });
  f.onClick("超级按钮_主页", [this] { this->navigator().open(ui::WindowKind::Video); });
  f.onClick("超级按钮5", [this] { this->navigator().open(ui::WindowKind::Collection); });
  // Status lines can be longer than the status label is wide; they wrap instead of being
  // cut off.
  if (auto* status = qobject_cast<QLabel*>(f.widget("标签_提示"))) status->setWordWrap(true);
  // Made after every handler above, because the behaviour reaches the form and the browser through
  // this window.
  m_behaviour = std::make_unique<BloggerBehaviour>(*this);
}

BloggerWindow::~BloggerWindow() = default;

QWidget* BloggerWindow::browserArea() const { return form().widget("外形框_浏览"); }

void BloggerWindow::createBrowser(std::unique_ptr<BrowserEngine> engine,
                                  const std::string& welcomePage) {
  if (!m_browser->create(std::move(engine), browserArea(), DataDir(), welcomePage))
    showBrowserUnavailable("浏览器无法在数据文件夹中建立它的配置");
}

void BloggerWindow::showBrowserUnavailable(const std::string& reason) {
  m_browser->showUnavailable(browserArea(), reason);
}

void BloggerWindow::handCollectionOver(const std::string& link) {
  ui::SetClipboardText(link);
  navigator().open(ui::WindowKind::Collection, form().window());
  // When the collection form is not loaded, nothing is clicked and the link only stays on the
  // clipboard.
  if (ui::Form* collection = navigator().loadedForm(ui::WindowKind::Collection))
    collection->click("超级按钮_解析");
}

}  // namespace shiliu
