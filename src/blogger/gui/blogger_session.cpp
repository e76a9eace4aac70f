#include "blogger/gui/blogger_session.h"

#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_window.h"
#include "ui/form.h"
#include "ui/ui_thread.h"
#include "video/gui/post_to_open_window.h"
#include "video/integer_text.h"

namespace shiliu {

using namespace blogger_controls;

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

int BloggerSession::pagesWanted() const { return IntegerOfText(form().text(kPagesEdit)); }

std::vector<std::string> BloggerSession::shownPictures() const {
  std::lock_guard lock(m_picturesMutex);
  return m_shownPictures;
}

void BloggerSession::setShownPictures(std::vector<std::string> addresses) {
  std::lock_guard lock(m_picturesMutex);
  m_shownPictures = std::move(addresses);
}

}  // namespace shiliu
