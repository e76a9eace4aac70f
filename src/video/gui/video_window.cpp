#include "video/gui/video_window.h"

#include "ui/resource_bytes.h"
#include "video/gui/video_behaviour.h"
#include "video/gui/video_controls.h"

namespace shiliu {
namespace {

constexpr int kClockPeriod = 1000;
// The quote changes when the tick count (counted by twos) reaches this, every 10 s.
constexpr int kQuoteTicks = 20;

}  // namespace

VideoWindow::VideoWindow(ui::Navigator& navigator, QWidget* owner)
    : AppWindow(QStringLiteral(":/forms/video_window.form"), navigator, owner) {
  ui::Form& f = form();
  f.setPicture("图片框_封面", ui::DefaultCoverBytes());
  f.onTimer("时钟_实时", [this] { onClockTick(); });
  f.onClick("图形按钮_关闭", [this] { closeWindow(); });
  f.onCloseRequested([this] { closeWindow(); });
  f.onClick("超级按钮_主页", [this] { this->navigator().open(ui::WindowKind::Blogger); });
  f.onClick("超级按钮5",
            [this] { this->navigator().open(ui::WindowKind::Collection, form().window()); });
  m_behaviour = std::make_unique<VideoBehaviour>(*this);
}

VideoWindow::~VideoWindow() = default;

const PictureShow& VideoWindow::pictureShow() const { return m_behaviour->pictures(); }

void VideoWindow::reopen() {
  form().setTimerPeriod("时钟_实时", kClockPeriod);
  // A result handed over just before the window was closed stopped "时钟_解析" unpublished,
  // its parse button still busy: it is published now, as its tick would have done.
  if (m_state.parseState() == VideoState::kResultReady)
    form().setTimerPeriod(video_controls::kParseTimer, video_controls::kPublishDelayMs);
  AppWindow::reopen();
}

void VideoWindow::onClockTick() {
  m_quoteTicks += 2;
  if (m_state.parseState() == VideoState::kIdle) hideStoppedPlayers();
  if (m_quoteTicks == kQuoteTicks) {
    showNewQuote();
    m_quoteTicks = 0;
  }
  // A single-video parse met a collection link: the collection window parses it, taking
  // the link from the clipboard again.
  if (m_state.exchangeParseState(VideoState::kCollectionLink, VideoState::kIdle)) {
    navigator().open(ui::WindowKind::Collection, form().window());
    if (ui::Form* collection = navigator().loadedForm(ui::WindowKind::Collection))
      collection->click("超级按钮_解析");
  }
}

void VideoWindow::visitBloggerPage(const std::string& address) {
  navigator().visitBloggerPage(address);
}

void VideoWindow::closeWindow() {
  form().setTimerPeriod("时钟_实时", 0);
  form().setTimerPeriod("时钟_解析", 0);
  form().hide();
}

}  // namespace shiliu
