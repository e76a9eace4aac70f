#include "collection/gui/collection_window.h"

#include "collection/gui/collection_behaviour.h"
#include "ui/resource_bytes.h"

namespace shiliu {
namespace {

// Tick counts (by twos) at which the quote changes: 10, 20, 30, 40 and 50 seconds.
bool IsQuoteTick(int ticks) { return ticks > 0 && ticks <= 100 && ticks % 20 == 0; }

}  // namespace

CollectionWindow::CollectionWindow(ui::Navigator& navigator, QWidget* owner)
    : AppWindow(QStringLiteral(":/forms/collection_window.form"), navigator, owner) {
  ui::Form& f = form();
  f.setPicture("图片框_封面", ui::DefaultCoverBytes());
  f.onTimer("时钟_实时", [this] { onClockTick(); });
  f.onClick("图形按钮_关闭", [this] { form().hide(); });
  f.onCloseRequested([this] { form().hide(); });
  f.onClick("超级按钮_主页", [this] { this->navigator().open(ui::WindowKind::Blogger); });
  f.onClick("超级按钮5", [this] { this->navigator().open(ui::WindowKind::Video); });
  m_behaviour = std::make_unique<CollectionBehaviour>(*this);
}

CollectionWindow::~CollectionWindow() = default;

void CollectionWindow::onClockTick() {
  m_clockTicks += 2;
  if (!m_playbackStarting) hideStoppedPlayers();
  if (IsQuoteTick(m_clockTicks)) showNewQuote();
}

}  // namespace shiliu
