/*
 * Runs the three parse routes on a worker thread: each resolves the window's current link and, on
 * a published result, passes it to HandOver, which fills the result labels and the shared
 * VideoState and then starts the parse timer whose UI-thread tick publishes it. Every failure path
 * restores the idle parse button itself and never starts that timer. A Douyin collection link is
 * passed on only by setting kCollectionLink, which the window's one-second clock picks up. A
 * blogger's page is passed on by a call posted to the UI thread.
 */
#include "video/gui/video_parse_workers.h"

#include "app/settings_file.h"
#include "links/user_page_address.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "video/bilibili_route.h"
#include "video/bilibili_video_resolver.h"
#include "video/douyin_video_resolver.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/shown_result.h"
#include "video/gui/video_busy_state.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/parse_failure_text.h"
#include "video/service_video_resolver.h"

namespace shiliu {

using namespace video_controls;

namespace {

constexpr char kCollectionHandOverText[] = "已识别为 抖音合集 链接，已转到 合集窗口 解析";
constexpr char kUserHandOverText[] = "已识别为 抖音博主主页 链接，已转到 主页窗口 访问";

}  // namespace

// The label writes and the timer start travel the UI thread's queue in this order, and
// the shared values are set before the timer start is queued, so the tick that publishes
// finds everything in place.
void HandOver(VideoWindow& window, const VideoParseOutcome& outcome) {
  ui::Form& form = window.form();
  const VideoRecord& record = outcome.record;
  ShowResultLabels(window, record);
  VideoState& state = window.state();
  state.setCoverImage(outcome.coverImage);
  state.setOrientation(record.orientation);
  // kResultReady also lets reopening the window start the parse timer again when closing stopped
  // it before its tick.
  state.setParseState(VideoState::kResultReady);
  form.setTimerPeriod(kParseTimer, kPublishDelayMs);
}

void ParseDouyinVideo(VideoWindow& window) {
  ui::Form& form = window.form();
  VideoParseOutcome outcome = ResolveDouyinVideo(
      window.state().currentLink(), SettingsFile::DouyinCookie(), SettingsFile::DouyinSite());
  // Each status returns on its own, so at most one of these hand-overs or failure notices happens
  // per parse.
  switch (outcome.status) {
    case VideoParseOutcome::Status::kPublished:
      HandOver(window, outcome);
      return;
    case VideoParseOutcome::Status::kNoIdentifier:
      RestoreParseIdle(form);
      // The idle button is restored before the message box, and the text comes from
      // ParseFailureText rather than from the outcome directly.
      ui::ShowMessage(ParseFailureText(outcome), ui::kMessageOk, kNoticeTitle, form.window());
      return;
    case VideoParseOutcome::Status::kNoVideoData:
      // The failure stays visible in the wide detail label; no message box is shown on this path.
      form.setText(kLandscapeDetail, ParseFailureText(outcome));
      RestoreParseIdle(form);
      // The one-second clock hands the link over to the collection window.
      if (outcome.collection) window.state().setParseState(VideoState::kCollectionLink);
      return;
    case VideoParseOutcome::Status::kCollectionLink:
      form.setText(kLandscapeDetail, kCollectionHandOverText);
      RestoreParseIdle(form);
      // Unlike the kNoVideoData case, this sets the collection hand-over state unconditionally,
      // with no check of outcome.collection.
      window.state().setParseState(VideoState::kCollectionLink);
      return;
    case VideoParseOutcome::Status::kUserLink: {
      form.setText(kLandscapeDetail, kUserHandOverText);
      RestoreParseIdle(form);
      const std::string address = UserPageAddress(SettingsFile::DouyinSite(), outcome.link.id);
      // The address is captured by value because the posted call runs after this function returns
      // and its local is gone; the window is taken by reference.
      PostToOpenWindow(form, [&window, address] { window.visitBloggerPage(address); });
      return;
    }
    case VideoParseOutcome::Status::kUnsupportedLink:
      RestoreParseIdle(form);
      ui::ShowMessage(ParseFailureText(outcome), ui::kMessageOk, kNoticeTitle, form.window());
      return;
  }
}

void ParseBilibiliVideo(VideoWindow& window) {
  ui::Form& form = window.form();
  VideoParseOutcome outcome =
      ResolveBilibiliVideo(window.state().currentLink(), StoredBiliClient());
  // Every status other than kPublished is treated alike here, and the message shows
  // outcome.failureText as the resolver filled it in.
  if (outcome.status != VideoParseOutcome::Status::kPublished) {
    RestoreParseIdle(form);
    ui::ShowMessage(outcome.failureText, ui::kMessageOk, kNoticeTitle, form.window());
    return;
  }
  HandOver(window, outcome);
}

void ParseViaService(VideoWindow& window) {
  ui::Form& form = window.form();
  VideoParseOutcome outcome = ResolveViaService(
      window.state().currentLink(), SettingsFile::ServiceBase(), window.state().serviceRoute());
  if (outcome.status != VideoParseOutcome::Status::kPublished) {
    RestoreParseIdle(form);
    // The service's refused answer goes into the wide detail label, not into a message box.
    form.setText(kLandscapeDetail, outcome.serviceAnswer);
    return;
  }
  HandOver(window, outcome);
}

}  // namespace shiliu
