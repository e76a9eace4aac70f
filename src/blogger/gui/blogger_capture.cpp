#include "blogger/gui/blogger_capture.h"

#include "app/settings_file.h"
#include "blogger/capture_rules.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_profile_worker.h"
#include "blogger/gui/blogger_session.h"
#include "browser/browser_host.h"
#include "player/player_control.h"
#include "text/first_web_address.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace shiliu {

using namespace blogger_controls;

namespace {

constexpr char kPagesKey[] = "翻页";
constexpr char kNoLinkText[] = "请输入正确的视频分享网址";

}  // namespace

BloggerCapture::BloggerCapture(BloggerSession& session) : m_session(session) {
  ui::Form& form = m_session.form();
  form.setText(kPagesEdit, SettingsFile::PageCount());
  // Connected after the box was filled, so start-up writes nothing.
  form.onTextChanged(kPagesEdit, [](const std::string& text) {
    SettingsFile::Write(kVideoSection, kPagesKey, text);
  });
  form.onClick(kPasteButton, [this] { paste(); });
  form.onClick(kVisitButton, [this] { visit(); });
  m_session.browser().setEventSink(this);
}

BloggerCapture::~BloggerCapture() { m_session.browser().setEventSink(nullptr); }

void BloggerCapture::paste() {
  ui::Form& form = m_session.form();
  form.setText(kAddressEdit, ui::ClipboardText());
  // The message is the same whether or not a link was found; the visit button complains.
  form.setText(kAddressEdit, FirstWebAddress(form.text(kAddressEdit)));
  form.setEnabled(kVisitButton, true);
  m_session.Log("粘贴成功!可以点击访问");
}

void BloggerCapture::visit() {
  ui::Form& form = m_session.form();
  const std::string link = FirstWebAddress(form.text(kAddressEdit));
  form.setText(kAddressEdit, link);
  if (link.empty()) {
    ui::ShowMessage(kNoLinkText, ui::kMessageError, "", form.window());
    return;
  }
  BrowserHost& browser = m_session.browser();
  if (!browser.hasView()) {
    // Without a browser no page opens and no profile arrives: nothing is started.
    m_session.Log(browser.unavailableText().empty() ? "浏览器尚未就绪,请稍后再访问"
                                                    : browser.unavailableText());
    return;
  }
  const std::uint64_t visit = m_session.visit().StartVisit();
  for (PlayerControl* player : {&m_session.portraitPlayer(), &m_session.landscapePlayer()}) {
    player->hide();
    player->stop();
  }
  form.setVisible(kPortraitPicture, false);
  form.setVisible(kLandscapePicture, false);
  // The new visit has no works pages yet: an analysis started now would wait for pages
  // that its own running keeps out. The first page of this visit enables the button.
  form.setEnabled(kAnalyseButton, false);
  browser.navigate(link);
  StartProfileWorker(m_session, visit);
  m_session.Log("正在打开博主的主页");
}

std::vector<int> BloggerCapture::OnResponsePaused(const std::string& url, const std::string& type) {
  return CaptureTags(url, type);
}

void BloggerCapture::OnResponseBody(int tag, const std::string& body) {
  const CaptureResult result =
      m_session.visit().StoreCapturedBody(tag, body, m_session.pagesWanted());
  switch (result.outcome) {
    case CaptureOutcome::kIgnored:
      return;
    case CaptureOutcome::kProfileStored:
      m_session.Log("获取:博主数据,成功!");
      return;
    case CaptureOutcome::kPageStored: {
      const std::string pages = std::to_string(result.pagesCaptured);
      m_session.Log("抓取:博主作品数据_" + pages + ",成功!");
      ui::Form& form = m_session.form();
      form.setEnabled(kAnalyseButton, true);
      form.setText(kPageCounterLabel, "当前 " + pages + " 页");
      return;
    }
  }
}

}  // namespace shiliu
