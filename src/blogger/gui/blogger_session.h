#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "blogger/blogger_visit.h"
#include "blogger/gui/blogger_workers.h"
#include "blogger/status_log.h"

namespace shiliu {

class BloggerWindow;
class BrowserHost;
class PlayerControl;

namespace ui {
class Form;
}

// What the parts of the blogger window's behaviour share: the window with its form,
// players and browser, the current visit, the status line, the workers and the blogger's
// number of works. Created with the window's behaviour, on the UI thread.
class BloggerSession {
 public:
  explicit BloggerSession(BloggerWindow& window);

  ui::Form& form() const;
  BrowserHost& browser() const;
  PlayerControl& portraitPlayer() const;
  PlayerControl& landscapePlayer() const;
  BloggerVisit& visit() { return m_visit; }
  BloggerWorkers& workers() { return m_workers; }

  // StatusLog: puts "[hh:mm:ss] " + report on top of the status line "标签_提示".
  // Any thread.
  void Log(const std::string& report);
  // Log with a line that replaces the earlier lines starting with `replaced`. Any thread.
  void LogReplacing(const std::string& report, std::string_view replaced);
  // Empties the status line. Any thread.
  void ClearLog();

  // The pages wanted: the text of "编辑框_页" as a whole number (0 without one). Any thread.
  int pagesWanted() const;

  // Whether an analysis is building the works list; its row changes show no details.
  bool analysisRunning() const { return m_analysisRunning; }
  void setAnalysisRunning(bool running) { m_analysisRunning = running; }

  // The pictures of the work whose details the labels show; empty for a video. Any
  // thread.
  std::vector<std::string> shownPictures() const;
  void setShownPictures(std::vector<std::string> addresses);

  // The list whose rows the works list shows: the visit's list when the analysis began.
  // Any thread.
  CapturedList shownList() const;
  void setShownList(CapturedList list);
  // The folder the shown list's downloads go into (ListFolder), the owner being the
  // nickname shown, else the one of the visit's profile. Any thread.
  std::string shownListFolder() const;

  // Names of folders and collections seen in lists of lists, by kind and id, for the
  // lists they open later; empty for one not seen. UI thread.
  std::string listNameOf(ListKind kind, const std::string& id) const;
  void nameList(ListKind kind, const std::string& id, const std::string& name);

  // Hands a collection's link over to the collection window, which parses it. UI thread.
  void handCollectionOver(const std::string& link);

  // Workers that scroll for pages (a visit's profile worker included), counted from their
  // start on the UI thread to their end.
  int scrollers() const { return m_scrollers; }
  void scrollerStarted() { ++m_scrollers; }
  void scrollerEnded() { --m_scrollers; }

  // TotalWorks: the number of works of the blogger shown, 0 until a profile is shown.
  int totalWorks() const { return m_totalWorks; }
  void setTotalWorks(int works) { m_totalWorks = works; }

 private:
  void showLog();

  BloggerWindow& m_window;
  BloggerVisit m_visit;
  StatusLog m_log;
  std::atomic<int> m_totalWorks{0};
  std::atomic<bool> m_analysisRunning{false};
  std::atomic<int> m_scrollers{0};
  mutable std::mutex m_shownMutex;
  std::vector<std::string> m_shownPictures;
  CapturedList m_shownList;
  std::map<std::pair<ListKind, std::string>, std::string> m_listNames;
  // Declared last: its destructor ends the workers while everything above still exists.
  BloggerWorkers m_workers;
};

}  // namespace shiliu
