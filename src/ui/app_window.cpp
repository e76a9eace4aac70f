#include "ui/app_window.h"

#include <QTimer>
#include <QWidget>

#include "ui/framed_window.h"

namespace shiliu::ui {

AppWindow::AppWindow(const QString& formResource, Navigator& navigator, QWidget* owner)
    : m_navigator(navigator) {
  std::string error;
  m_form = Form::FromResource(formResource, owner, &error);
  // The forms are compiled in and checked by the tests; a broken one is a build fault.
  if (!m_form) qFatal("form %s: %s", qPrintable(formResource), error.c_str());
  m_form->window()->centreOnScreen();
  m_form->onClick("图形按钮_小化", [this] { m_form->minimize(); });
  // Queued behind the other first-activation work, such as the home window's browser,
  // which the user would rather see first.
  m_form->onFirstActivation(
      [this] { QTimer::singleShot(0, m_form->window(), [this] { createPlayers(); }); });
}

AppWindow::~AppWindow() = default;

void AppWindow::showFirst() { m_form->show(); }

void AppWindow::reopen() { m_form->showNormalOnTop(); }

PlayerControl& AppWindow::portraitPlayer() {
  if (!m_portrait) m_portrait = std::make_unique<PlayerControl>();
  return *m_portrait;
}

PlayerControl& AppWindow::landscapePlayer() {
  if (!m_landscape) m_landscape = std::make_unique<PlayerControl>();
  return *m_landscape;
}

void AppWindow::createPlayers() {
  if (m_playersCreated) return;
  QWidget* window = m_form->window();
  portraitPlayer().create(window, m_form->widget("图片框_封面")->geometry());
  landscapePlayer().create(window, m_form->widget("图片框_横封面")->geometry());
  m_portrait->hide();
  m_landscape->hide();
  m_playersCreated = true;
}

void AppWindow::hideStoppedPlayers() {
  for (PlayerControl* player : {&portraitPlayer(), &landscapePlayer()})
    if (player->status() == PlayerControl::kStoppedText) player->hide();
}

void AppWindow::showNewQuote() {
  const std::string quote = m_navigator.nextQuote();
  if (!quote.empty()) m_form->setText("透明标签_鸡汤", quote);
}

}  // namespace shiliu::ui
