/*
 * Wires the blogger window's address box, paste and visit buttons and pages box to a visit, and
 * takes the browser's response events as its event sink. A visit hides the players and pictures,
 * disables analysis, navigates and starts the profile worker. OnResponsePaused asks CaptureTags
 * which bodies to request and remembers the address of each list response. OnResponseBody sends a
 * body of a list other than works to storeListBody with its oldest remembered address, and any
 * other body to the visit's StoreCapturedBody. report turns the visit's CaptureResult into status
 * lines, the analyse button state and the page counter.
 */
#include "blogger/gui/blogger_capture.h"

#include <optional>

#include "app/settings_file.h"
#include "blogger/capture_rules.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_profile_worker.h"
#include "blogger/gui/blogger_session.h"
#include "blogger/list_names.h"
#include "blogger/list_page.h"
#include "browser/browser_host.h"
#include "links/pasted_link_texts.h"
#include "player/player_control.h"
#include "text/first_web_address.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace shiliu {

using namespace blogger_controls;

namespace {

constexpr char kPagesKey[] = "翻页";
// Caps m_listAddresses. When a 65th address would be added, the oldest is dropped first, so bodies
// that never arrive cannot grow the queue without limit.
constexpr size_t kMaxPendingAddresses = 64;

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
  // Registers this object for response events. The destructor unregisters it, so the browser is
  // left with no pointer to a destroyed capture.
  m_session.browser().setEventSink(this);
}

BloggerCapture::~BloggerCapture() { m_session.browser().setEventSink(nullptr); }

void BloggerCapture::paste() {
  ui::Form& form = m_session.form();
  // Clipboard text goes into the box and is then narrowed to the first web address found in it,
  // which is empty if there is none.
  form.setText(kAddressEdit, ui::ClipboardText());
  // The message is the same whether or not a link was found; the visit button complains.
  form.setText(kAddressEdit, FirstWebAddress(form.text(kAddressEdit)));
  form.setEnabled(kVisitButton, true);
  m_session.Log("粘贴成功!可以点击访问");
}

void BloggerCapture::visit() {
  ui::Form& form = m_session.form();
  // The box is rewritten with the extracted link, so it shows exactly what is opened, or nothing
  // when no link was found.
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
  // StartVisit gives the new visit's number. The profile worker carries it and stops once a later
  // visit makes it no longer current.
  const std::uint64_t visit = m_session.visit().StartVisit();
  // Both players are hidden and stopped, so nothing from the previous blogger keeps playing.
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
  // Only tags other than profile and works pages keep their address. Those two go to
  // StoreCapturedBody, which takes no address.
  std::vector<int> tags = CaptureTags(url, type);
  for (int tag : tags) {
    if (tag == kProfileTag || tag == kWorksPageTag) continue;
    // Example: with 64 addresses pending, the oldest is popped and the new one appended, which
    // leaves 64.
    if (m_listAddresses.size() >= kMaxPendingAddresses) m_listAddresses.pop_front();
    m_listAddresses.emplace_back(tag, url);
  }
  return tags;
}

std::string BloggerCapture::takeAddress(int tag) {
  // Searching from the front finds the oldest entry of the tag, so responses of the same tag are
  // paired with bodies in arrival order. The entry is erased so it is used once, and no match
  // yields an empty address.
  for (auto it = m_listAddresses.begin(); it != m_listAddresses.end(); ++it) {
    if (it->first != tag) continue;
    std::string address = std::move(it->second);
    m_listAddresses.erase(it);
    return address;
  }
  return {};
}

void BloggerCapture::OnResponseBody(int tag, const std::string& body) {
  // ListKindOfTag gives no kind for a tag that is not a list. Such bodies and works pages go to
  // the visit.
  const std::optional<ListKind> kind = ListKindOfTag(tag);
  if (kind && *kind != ListKind::kWorks) {
    storeListBody(*kind, body, takeAddress(tag));
    return;
  }
  const CaptureResult result =
      m_session.visit().StoreCapturedBody(tag, body, m_session.pagesWanted());
  if (result.outcome == CaptureOutcome::kProfileStored) {
    m_session.Log("获取:博主数据,成功!");
    return;
  }
  // Bodies not stored as lists are reported with a default CapturedList and no refusal text.
  report(result, CapturedList{}, {});
}

void BloggerCapture::storeListBody(ListKind kind, const std::string& body,
                                   const std::string& address) {
  // Only likes and collections are shown of other users; the rest is always one's own.
  const bool others = (kind == ListKind::kLikes || kind == ListKind::kCollections) &&
                      IsOthersPage(m_session.form().text(kAddressEdit));
  ListPage page = ReadListPage(kind, body, address, others);
  // A page of folders names folders, and the named lists of any other list page are recorded as
  // collections. A folder or collection opened later then finds its name through listNameOf.
  const ListKind opened = kind == ListKind::kFolders ? ListKind::kFolder : ListKind::kCollection;
  for (const auto& [id, name] : page.namedLists) m_session.nameList(opened, id, name);
  CapturedList list{kind, ListIdIn(kind, address), page.listName};
  // Name fallback order: the page's own list name, then a name remembered from an earlier list of
  // lists, then the bare id. With an empty id the name can stay empty.
  if (list.name.empty()) list.name = m_session.listNameOf(kind, list.id);
  if (list.name.empty() && !list.id.empty()) list.name = list.id;
  // The refusal text is built before page is moved into the visit on the next statement.
  const std::string refusal = RefusalText(page.refusal, kind);
  const CaptureResult result =
      m_session.visit().StoreListPage(list, std::move(page), m_session.pagesWanted());
  // The list is reported as the visit holds it after storing, not as the local copy built above.
  report(result, m_session.visit().list(), refusal);
}

void BloggerCapture::report(const CaptureResult& result, const CapturedList& list,
                            const std::string& refusal) {
  ui::Form& form = m_session.form();
  const std::string name = ListName(list.kind, list.name);
  if (result.newList) {
    m_session.Log("当前列表：" + name);
    // Only a list other than works that has more pages gets a scroller here. ScrollNewList does
    // nothing while another scroller runs.
    if (list.kind != ListKind::kWorks && list.hasMore) ScrollNewList(m_session);
    // A new list with no pages yet resets the counter and disables analysis until its first page
    // arrives.
    if (result.pagesCaptured == 0) {
      form.setEnabled(kAnalyseButton, false);
      form.setText(kPageCounterLabel, "当前 0 页");
    }
  }
  switch (result.outcome) {
    case CaptureOutcome::kIgnored:
    case CaptureOutcome::kProfileStored:
      return;
    case CaptureOutcome::kRefused:
      // One line, however many answers the page retries.
      m_session.LogReplacing(refusal, refusal);
      return;
    case CaptureOutcome::kEmptyList:
      m_session.Log(name + "：列表为空");
      return;
    case CaptureOutcome::kPageStored: {
      const std::string pages = std::to_string(result.pagesCaptured);
      const std::string what = list.kind == ListKind::kWorks ? "博主作品" : name;
      m_session.Log("抓取:" + what + "数据_" + pages + ",成功!");
      // Each stored page enables analysis. Example: a third page logs "_3" and the counter reads
      // "当前 3 页".
      form.setEnabled(kAnalyseButton, true);
      form.setText(kPageCounterLabel, "当前 " + pages + " 页");
      return;
    }
  }
}

}  // namespace shiliu
