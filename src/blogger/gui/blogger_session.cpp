/*
 * Holds what the blogger window's behaviour parts share and forwards form, browser and player
 * access to the window. Reports go into a StatusLog and are then written to the status label,
 * directly on the UI thread or posted to the window from other threads. Shown pictures and the
 * shown list are guarded by one mutex because workers read them. List names are a plain map used
 * on the UI thread.
 */
#include "blogger/gui/blogger_session.h"

#include "blogger/blogger_profile.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/list_names.h"
#include "blogger/gui/blogger_window.h"
#include "ui/form.h"
#include "ui/ui_thread.h"
#include "video/gui/post_to_open_window.h"
#include "video/integer_text.h"

namespace shiliu {

using namespace blogger_controls;

// The log starts from the label's current text, so text already shown is kept.
BloggerSession::BloggerSession(BloggerWindow& window)
    : m_window(window), m_log(window.form().text(kStatusLabel)) {}

ui::Form& BloggerSession::form() const { return m_window.form(); }

BrowserHost& BloggerSession::browser() const { return m_window.browser(); }

PlayerControl& BloggerSession::portraitPlayer() const { return m_window.portraitPlayer(); }

PlayerControl& BloggerSession::landscapePlayer() const { return m_window.landscapePlayer(); }

void BloggerSession::Log(const std::string& report) {
  m_log.Add(report);
  showLog();
}

void BloggerSession::LogReplacing(const std::string& report, std::string_view replaced) {
  m_log.AddReplacing(report, replaced);
  showLog();
}

void BloggerSession::ClearLog() {
  m_log.Clear();
  showLog();
}

void BloggerSession::showLog() {
  // The label always gets the log as it stands when the write is carried out, so reports
  // of several threads can never leave an older text on show.
  if (ui::IsUiThread()) {
    form().setText(kStatusLabel, m_log.text());
    return;
  }
  PostToOpenWindow(form(), [this] { form().setText(kStatusLabel, m_log.text()); });
}

// The box is read on every call, so an edit applies to the next scrolling or storing decision at
// once.
int BloggerSession::pagesWanted() const { return IntegerOfText(form().text(kPagesEdit)); }

std::vector<std::string> BloggerSession::shownPictures() const {
  std::lock_guard lock(m_shownMutex);
  return m_shownPictures;
}

void BloggerSession::setShownPictures(std::vector<std::string> addresses) {
  std::lock_guard lock(m_shownMutex);
  m_shownPictures = std::move(addresses);
}

CapturedList BloggerSession::shownList() const {
  std::lock_guard lock(m_shownMutex);
  return m_shownList;
}

void BloggerSession::setShownList(CapturedList list) {
  std::lock_guard lock(m_shownMutex);
  m_shownList = std::move(list);
}

std::string BloggerSession::shownListFolder() const {
  const CapturedList list = shownList();
  std::string owner = form().text(kAuthorLabel);
  // A blank author label falls back to the nickname read from the visit's stored profile text.
  if (owner.empty()) owner = ReadBloggerProfile(m_visit.profileText()).nickname;
  return ListFolder(list.kind, owner, list.name);
}

std::string BloggerSession::listNameOf(ListKind kind, const std::string& id) const {
  const auto found = m_listNames.find({kind, id});
  return found == m_listNames.end() ? std::string() : found->second;
}

void BloggerSession::nameList(ListKind kind, const std::string& id, const std::string& name) {
  // Empty ids or names are never stored, so a stored name is never empty. A later name for the
  // same kind and id replaces the earlier one.
  if (!id.empty() && !name.empty()) m_listNames[{kind, id}] = name;
}

void BloggerSession::handCollectionOver(const std::string& link) { m_window.handCollectionOver(link); }

}  // namespace shiliu
