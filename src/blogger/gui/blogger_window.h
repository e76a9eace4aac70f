#pragma once

#include <memory>
#include <string>

#include "ui/app_window.h"

class QWidget;

namespace shiliu {

class BloggerBehaviour;
class BrowserEngine;
class BrowserHost;

// The blogger window ("青蚨博主解析"), the home window: the embedded browser in the shape
// box "外形框_浏览", the blogger's profile and works list. This class is the frame: form,
// players, the browser and navigation; its close button ends the program. The visit,
// capture, analysis and works list behaviour attach to it through form(), browser() and
// the players.
class BloggerWindow : public ui::AppWindow {
 public:
  explicit BloggerWindow(ui::Navigator& navigator);
  ~BloggerWindow() override;

  // The framed area the browser view fills.
  QWidget* browserArea() const;

  // Creates the engine's browser view in browserArea() on the profile kept in DataDir and
  // opens welcomePage (a local file path) when it is not empty. Once, at start-up; when
  // the view cannot be built the area says so.
  void createBrowser(std::unique_ptr<BrowserEngine> engine, const std::string& welcomePage);
  // There is no browser engine: the area says in one line why the blogger page is
  // unavailable.
  void showBrowserUnavailable(const std::string& reason);
  BrowserHost& browser() const { return *m_browser; }

  BloggerBehaviour& behaviour() const { return *m_behaviour; }

  // Puts a collection's link on the clipboard and has the collection window parse it, as
  // the video window hands a collection link over.
  void handCollectionOver(const std::string& link);

 private:
  std::unique_ptr<BrowserHost> m_browser;
  // Goes first: it ends the window's workers, which use the browser and the form.
  std::unique_ptr<BloggerBehaviour> m_behaviour;
};

}  // namespace shiliu
