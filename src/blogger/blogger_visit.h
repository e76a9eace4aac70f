#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "blogger/capture_rules.h"
#include "blogger/list_page.h"
#include "blogger/works_row.h"

namespace shiliu {

// What BloggerVisit::StoreCapturedBody did with a body.
enum class CaptureOutcome {
  kIgnored,        // not wanted: see StoreCapturedBody
  kProfileStored,  // the visit's profile answer
  kPageStored,     // one more works page
  kRefused,        // a list the site refuses to show (see ListRefusal); it has no rows
  kEmptyList,      // the first answer of a list holds no rows
};

struct CaptureResult {
  CaptureOutcome outcome = CaptureOutcome::kIgnored;
  int pagesCaptured = 0;  // after this body
  bool newList = false;   // the body started another list than the one before
};

// The list the pages of a visit belong to: its kind, the id telling lists of one kind
// apart (ListIdIn) and its name for the status line and the download folder.
struct CapturedList {
  ListKind kind = ListKind::kWorks;
  std::string id;
  std::string name;
  bool hasMore = true;  // of its last page

  bool sameList(const CapturedList& other) const {
    return kind == other.kind && id == other.id;
  }
};

// How a wait for the visit's profile ended: kListShown when, before any profile, the page
// showed one of the user's lists other than a blogger's works.
enum class ProfileWait { kCaptured, kSuperseded, kTimedOut, kListShown };

// The state of the blogger window's current visit, shared by the window's UI thread (which
// stores captured bodies) and its workers (which wait for the profile, count pages and
// read them for the analysis). Every member may be called from any thread.
//
// A visit lasts from StartVisit to the next one. It keeps its first profile answer and the
// pages of one list that arrive while the mode is kIdle, up to the number of pages wanted.
// Each page is kept as the rows it holds, read once when it arrives. A page of another
// list (the page switched tabs) starts that list afresh: the pages of the last one go.
class BloggerVisit {
 public:
  // BloggerMode: what the window is doing with the works. Works pages are let in only
  // while it is kIdle.
  static constexpr int kIdle = 0;
  static constexpr int kAnalysing = 1;
  static constexpr int kPortraitPlaying = 2;
  static constexpr int kLandscapePlaying = 3;

  // A body larger than this is no profile or works page of any blogger; it is dropped
  // unread so that one absurd response cannot stall the window.
  static constexpr std::size_t kMaxBodyBytes = 32u << 20;

  // Starts a new visit: no profile, no pages, mode kIdle. Whoever waits for the profile
  // of an earlier visit is woken and told it was superseded. Returns the new visit's id.
  std::uint64_t StartVisit();
  std::uint64_t currentVisit() const;
  bool isCurrent(std::uint64_t visit) const;

  // Stores one captured body (UTF-8) of the given tag:
  // - a profile answer, when the visit has none yet and the body holds a blogger (see
  //   HoldsBloggerProfile); later profile answers of the visit are ignored;
  // - a works page, when the mode is kIdle, the page's first work has an id and fewer
  //   than pagesWanted works pages are kept; a works page while another list is shown
  //   starts the works list afresh.
  // Empty bodies, bodies over kMaxBodyBytes, unknown tags and everything else are ignored.
  CaptureResult StoreCapturedBody(int tag, const std::string& body, int pagesWanted);

  // Stores one read page of list `list` (its hasMore is taken from the page) when the
  // mode is kIdle and, counting from the start of the list, fewer than pagesWanted pages
  // are kept. A page of another list than the current one starts that list. A refusal
  // or an empty first page starts the list without pages (kRefused, kEmptyList); once the
  // list has pages, such answers are ignored.
  CaptureResult StoreListPage(CapturedList list, ListPage page, int pagesWanted);

  // The list the kept pages belong to; a works list before any page came.
  CapturedList list() const;

  bool profileCaptured() const;
  // The profile answer of the visit (limited to what GBK holds); empty before it came.
  std::string profileText() const;
  int pagesCaptured() const;
  // The rows of each kept works page, in arrival order.
  std::vector<std::vector<WorksRow>> worksPages() const;

  int mode() const;
  void setMode(int mode);

  // Waits up to timeout for the profile of `visit`. kCaptured (and the answer in text)
  // once it is there; kListShown once a list other than works started without it;
  // kSuperseded as soon as another visit has started.
  ProfileWait WaitForProfile(std::uint64_t visit, std::chrono::milliseconds timeout,
                             std::string* text) const;

 private:
  CaptureResult storeProfile(const std::string& body);
  CaptureResult storePage(const std::string& body, int pagesWanted);
  bool pageWanted(int pagesWanted) const;  // with m_mutex held
  // Makes `list` the current one, dropping the pages of another; true when it was
  // another. With m_mutex held.
  bool switchTo(const CapturedList& list);

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::uint64_t m_visit = 0;
  bool m_profileCaptured = false;
  std::string m_profileText;
  std::vector<std::vector<WorksRow>> m_pages;
  CapturedList m_list;
  bool m_listStarted = false;  // a page or refusal of some list came in this visit
  int m_mode = kIdle;
};

}  // namespace shiliu
