#include "video/gui/link_queue.h"

#include "app/settings_file.h"
#include "text/web_addresses.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/worker.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/video_busy_state.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_parse_workers.h"
#include "video/gui/video_window.h"

namespace shiliu {

using namespace video_controls;

namespace {

constexpr char kStopCaption[] = "停止队列";

}  // namespace

LinkQueue::LinkQueue(VideoWindow& window) : m_window(window) {}

bool LinkQueue::takeClick() {
  if (m_queue) {
    stop();
    return true;
  }
  std::vector<std::string> links = AllWebAddresses(ui::ClipboardText());
  if (links.size() < 2) return false;
  m_queue.emplace(std::move(links));
  startNext();
  return true;
}

void LinkQueue::onPublished() {
  if (!m_queue) return;
  m_queue->addSuccess();
  startNext();
}

void LinkQueue::startNext() {
  ui::Form& form = m_window.form();
  const bool serviceSet = !SettingsFile::ServiceBase().empty();
  while (m_queue->hasNext()) {
    const std::string link = m_queue->takeNext();
    form.setText(kLandscapeDetail, m_queue->progressText());
    const LinkRoute route = RouteOfLink(link, serviceSet);
    if (!m_queue->settleWithoutParse(route)) return startParse(route, link);
  }
  finish();
}

void LinkQueue::startParse(LinkRoute route, const std::string& link) {
  ui::Form& form = m_window.form();
  VideoState& state = m_window.state();
  state.setCurrentLink(link);
  state.beginParse();
  form.setText(kLinkLabel, link);
  ShowParseBusy(form);
  form.setText(kParseButton, kStopCaption);
  form.setEnabled(kParseButton, true);
  // A result goes the single link's way, through PublishResult to onPublished; anything
  // else comes back here to be counted.
  ui::StartWorker([this, route, link] {
    VideoParseOutcome outcome = ResolveOnRoute(route, link);
    if (outcome.status == VideoParseOutcome::Status::kPublished) return HandOver(m_window, outcome);
    PostToOpenWindow(m_window.form(), [this, outcome = std::move(outcome)] {
      m_queue->addUnpublished(outcome);
      startNext();
    });
  });
}

void LinkQueue::stop() {
  ui::Form& form = m_window.form();
  m_queue->stop();
  // The current link still ends as it would; the button waits for it.
  form.setText(kParseButton, kBusyCaption);
  form.setEnabled(kParseButton, false);
}

void LinkQueue::finish() {
  ui::Form& form = m_window.form();
  const std::string text = m_queue->text();
  m_queue.reset();
  RestoreParseIdle(form);
  ui::ShowMessage(text, ui::kMessageOk, kNoticeTitle, form.window());
}

}  // namespace shiliu
