/*
 * Handles the parse click: takes the first web address from the clipboard, records it and a new
 * parse in the window state, shows the busy state, then starts the worker of the checked route
 * radio. Each refusal after the busy state goes through Refuse, so the button does not stay
 * disabled.
 */
#include "video/gui/video_intake.h"

#include <string>

#include "app/settings_file.h"
#include "bilibili/bili_link.h"
#include "links/pasted_link_texts.h"
#include "text/first_web_address.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/worker.h"
#include "video/gui/video_busy_state.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_parse_workers.h"
#include "video/gui/video_window.h"
#include "video/link_route.h"
#include "video/service_extraction.h"

namespace shiliu {

using namespace video_controls;

namespace {

constexpr char kNotBilibiliText[] = "此线路 只支持 哔哩";
constexpr char kNotDouyinText[] = "此线路 只支持 抖音";
constexpr char kNoRouteText[] = "请先在左下角 选择解析线路：B站 或 抖音";

// Back to idle, then tell the user why nothing was started.
void Refuse(ui::Form& form, const char* text) {
  RestoreParseIdle(form);
  ui::ShowMessage(text, ui::kMessageOk, kNoticeTitle, form.window());
}

}  // namespace

void OnParseClicked(VideoWindow& window) {
  ui::Form& form = window.form();
  const std::string link = FirstWebAddress(ui::ClipboardText());
  // Returns before any state change, so there is no busy state to undo.
  if (link.empty()) {
    ui::ShowMessage(kNoLinkText, ui::kMessageError, "", form.window());
    return;
  }
  window.state().setCurrentLink(link);
  // Counted before anything runs, so downloads still running from the earlier parse name their
  // lines from here on.
  window.state().beginParse();
  form.setText(kLinkLabel, link);
  ShowParseBusy(form);

  if (form.isChecked(kServiceRouteRadio)) {
    // The service route radio is the B站 route; a non-Bilibili link is refused before any worker
    // starts.
    if (!IsBiliRouteAddress(link)) return Refuse(form, kNotBilibiliText);
    // Without a parsing service of the user's own, the link is resolved here.
    if (SettingsFile::ServiceBase().empty()) {
      // The worker holds window by reference, so the window must outlive it.
      ui::StartWorker([&window] { ParseBilibiliVideo(window); });
      return;
    }
    // The service route is stored only when a service base is set, just before its worker reads
    // it.
    window.state().setServiceRoute(std::string(kBilibiliServiceRoute));
    ui::StartWorker([&window] { ParseViaService(window); });
  } else if (form.isChecked(kDouyinRouteRadio)) {
    if (!IsDouyinRouteAddress(link)) return Refuse(form, kNotDouyinText);
    ui::StartWorker([&window] { ParseDouyinVideo(window); });
  } else {
    Refuse(form, kNoRouteText);
  }
}

}  // namespace shiliu
