/*
 * Holds one blogger visit's profile and list pages under one mutex, with a condition variable that
 * wakes WaitForProfile. StartVisit raises the visit id and resets everything. StoreCapturedBody
 * routes profile and works bodies, while StoreListPage takes pages of other lists that are already
 * read. Both go through switchTo, so a page of a different list drops the pages kept before it.
 * Slow conversion and parsing run unlocked between two locked sections. The visit id and mode are
 * checked again afterwards, so a new visit or an analysis that began meanwhile discards the
 * result.
 */
#include "blogger/blogger_visit.h"

#include "blogger/blogger_profile.h"
#include "blogger/capture_rules.h"
#include "blogger/works_page.h"
#include "text/json_document.h"
#include "text/text_utils.h"

namespace shiliu {

std::uint64_t BloggerVisit::StartVisit() {
  std::uint64_t visit = 0;
  {
    std::lock_guard lock(m_mutex);
    // Each visit gets an id one above the last, so ids held from earlier visits stop matching.
    visit = ++m_visit;
    m_profileCaptured = false;
    m_profileText.clear();
    m_pages.clear();
    m_list = CapturedList{};
    m_listStarted = false;
    m_mode = kIdle;
  }
  // Waiters of the old visit wake, see m_visit changed and return kSuperseded.
  m_changed.notify_all();
  return visit;
}

std::uint64_t BloggerVisit::currentVisit() const {
  std::lock_guard lock(m_mutex);
  return m_visit;
}

bool BloggerVisit::isCurrent(std::uint64_t visit) const { return currentVisit() == visit; }

CaptureResult BloggerVisit::StoreCapturedBody(int tag, const std::string& body, int pagesWanted) {
  // Checked before the tag, so an oversized body is never converted or parsed.
  if (body.empty() || body.size() > kMaxBodyBytes)
    return {CaptureOutcome::kIgnored, pagesCaptured()};
  if (tag == kProfileTag) return storeProfile(body);
  if (tag == kWorksPageTag) return storePage(body, pagesWanted);
  return {CaptureOutcome::kIgnored, pagesCaptured()};
}

CaptureResult BloggerVisit::storeProfile(const std::string& body) {
  // An early exit for later answers; the locked check below repeats it, because another answer may
  // be stored before this one is.
  if (profileCaptured()) return {CaptureOutcome::kIgnored, pagesCaptured()};
  // Reading happens unlocked; only this thread stores bodies, so the visit's state can
  // change meanwhile only by a new visit, which the check below sees.
  const std::uint64_t visit = currentVisit();
  // The answer is kept converted to GBK, which is what profileText hands out.
  std::string text = Utf8ToGbk(body);
  JsonDocument answer;
  answer.Parse(text);
  if (!HoldsBloggerProfile(answer)) return {CaptureOutcome::kIgnored, pagesCaptured()};
  {
    std::lock_guard lock(m_mutex);
    // A StartVisit during parsing changes m_visit, so an answer read for the old visit is dropped
    // rather than stored in the new one.
    if (m_visit != visit || m_profileCaptured)
      return {CaptureOutcome::kIgnored, static_cast<int>(m_pages.size())};
    m_profileCaptured = true;
    m_profileText = std::move(text);
  }
  m_changed.notify_all();
  return {CaptureOutcome::kProfileStored, pagesCaptured()};
}

CaptureResult BloggerVisit::storePage(const std::string& body, int pagesWanted) {
  std::uint64_t visit = 0;
  {
    std::lock_guard lock(m_mutex);
    // Before any list has started, works count as shown. While another list is shown, the page
    // limit is skipped here, because this page would start the works list afresh.
    const bool worksShown = !m_listStarted || m_list.kind == ListKind::kWorks;
    if (m_mode != kIdle || (worksShown && !pageWanted(pagesWanted)))
      return {CaptureOutcome::kIgnored, static_cast<int>(m_pages.size())};
    visit = m_visit;
  }
  JsonDocument page;
  page.Parse(Utf8ToGbk(body));
  // A page whose first work has no id is treated as no works page.
  if (FirstWorkId(page).empty()) return {CaptureOutcome::kIgnored, pagesCaptured()};
  std::vector<WorksRow> rows = ReadWorksPage(page);

  std::lock_guard lock(m_mutex);
  // An analysis or a player may have started while the page was read.
  if (m_visit != visit || m_mode != kIdle)
    return {CaptureOutcome::kIgnored, static_cast<int>(m_pages.size())};
  // A default CapturedList is the works list with an empty id, so a works page after another list
  // drops that list's pages and reports newList.
  const bool newList = switchTo(CapturedList{});
  // Checked again because switchTo may have emptied m_pages. With pagesWanted 3 and 3 likes pages
  // kept, the first check was skipped, switchTo clears the pages, 0 < 3, so the page is stored.
  if (!pageWanted(pagesWanted))
    return {CaptureOutcome::kIgnored, static_cast<int>(m_pages.size()), newList};
  m_pages.push_back(std::move(rows));
  return {CaptureOutcome::kPageStored, static_cast<int>(m_pages.size()), newList};
}

CaptureResult BloggerVisit::StoreListPage(CapturedList list, ListPage page, int pagesWanted) {
  CaptureResult result;
  {
    std::lock_guard lock(m_mutex);
    if (m_mode != kIdle) return {CaptureOutcome::kIgnored, static_cast<int>(m_pages.size())};
    // A refusal or empty page ends the list only when that same list already holds pages;
    // otherwise it starts the list without pages.
    const bool sameListWithPages = m_listStarted && m_list.sameList(list) && !m_pages.empty();
    if (page.rows.empty() || page.refusal != ListRefusal::kNone) {
      if (sameListWithPages) {
        m_list.hasMore = false;
        return {CaptureOutcome::kIgnored, static_cast<int>(m_pages.size())};
      }
      list.hasMore = false;
      result.newList = switchTo(list);
      // Makes the list start empty whatever switchTo kept.
      m_pages.clear();
      result.outcome = page.refusal != ListRefusal::kNone ? CaptureOutcome::kRefused
                                                          : CaptureOutcome::kEmptyList;
    } else {
      list.hasMore = page.hasMore;
      result.newList = switchTo(list);
      // Past the wanted count the list still becomes current, but nothing is stored and no waiter
      // is notified.
      if (!pageWanted(pagesWanted)) {
        result.pagesCaptured = static_cast<int>(m_pages.size());
        return result;
      }
      // switchTo copies `list` only when it is another list, so for the same list hasMore and a
      // missing name are brought over here.
      m_list.hasMore = page.hasMore;
      if (m_list.name.empty()) m_list.name = list.name;
      m_pages.push_back(std::move(page.rows));
      result.outcome = CaptureOutcome::kPageStored;
    }
    result.pagesCaptured = static_cast<int>(m_pages.size());
  }
  m_changed.notify_all();
  return result;
}

bool BloggerVisit::switchTo(const CapturedList& list) {
  // Only kind and id decide sameness; name and hasMore do not count.
  const bool another = !m_listStarted || !m_list.sameList(list);
  m_listStarted = true;
  if (!another) return false;
  m_list = list;
  m_pages.clear();
  return true;
}

CapturedList BloggerVisit::list() const {
  std::lock_guard lock(m_mutex);
  return m_list;
}

bool BloggerVisit::pageWanted(int pagesWanted) const {
  // With 2 pages kept, pagesWanted 3 lets one more in and 2 lets none; outside kIdle no page is
  // wanted.
  return m_mode == kIdle && pagesWanted > static_cast<int>(m_pages.size());
}

bool BloggerVisit::profileCaptured() const {
  std::lock_guard lock(m_mutex);
  return m_profileCaptured;
}

std::string BloggerVisit::profileText() const {
  std::lock_guard lock(m_mutex);
  return m_profileText;
}

int BloggerVisit::pagesCaptured() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_pages.size());
}

std::vector<std::vector<WorksRow>> BloggerVisit::worksPages() const {
  std::lock_guard lock(m_mutex);
  return m_pages;
}

int BloggerVisit::mode() const {
  std::lock_guard lock(m_mutex);
  return m_mode;
}

void BloggerVisit::setMode(int mode) {
  std::lock_guard lock(m_mutex);
  m_mode = mode;
}

ProfileWait BloggerVisit::WaitForProfile(std::uint64_t visit, std::chrono::milliseconds timeout,
                                         std::string* text) const {
  std::unique_lock lock(m_mutex);
  // Any list other than works counts as shown, even one started by a refusal or an empty page.
  auto listShown = [&] { return m_listStarted && m_list.kind != ListKind::kWorks; };
  // The predicate is checked before waiting and after each wakeup, so a profile already there
  // returns at once.
  m_changed.wait_for(lock, timeout,
                     [&] { return m_visit != visit || m_profileCaptured || listShown(); });
  if (m_visit != visit) return ProfileWait::kSuperseded;
  // The profile is checked before the list, so a profile that came along with a list still counts
  // as captured.
  if (!m_profileCaptured) return listShown() ? ProfileWait::kListShown : ProfileWait::kTimedOut;
  if (text) *text = m_profileText;
  return ProfileWait::kCaptured;
}

}  // namespace shiliu
