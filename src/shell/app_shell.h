#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "shell/browser_module.h"
#include "ui/navigator.h"

namespace shiliu {

class BloggerWindow;
class CollectionWindow;
class VideoWindow;

namespace ui {
class AppWindow;
}

// The running program's windows: the blogger window is loaded at start as the home
// window; the video and collection windows are loaded the first time navigation opens
// them and stay loaded (hidden, not destroyed, when closed).
class AppShell : public ui::Navigator {
 public:
  // quit ends the event loop with an exit code. Unless a test wants to see it, it tells
  // the workers that the program is ending (no box or window opens from then on) and
  // leaves the loop with QCoreApplication::exit. engines gives the home window its
  // browser engine; by default the browser module is loaded from BrowserModulePaths().
  explicit AppShell(std::function<void(int)> quit = {}, BrowserEngineSource engines = {});
  // Waits for running workers (processing events meanwhile) before the windows go.
  ~AppShell() override;

  // Loads and shows the home window. Once it is on screen, the browser engine is loaded
  // and its view opens the welcome page; without an engine the browser area says why.
  void start(const std::string& welcomePage);

  // For the end of the program: the home window's browser writes its profile, the blogger
  // page's login with it, to disk and closes, waiting at most `limit` (see
  // BrowserEngine::saveAndClose). Does nothing before the browser is up.
  void saveBrowser(std::chrono::milliseconds limit);

  void open(ui::WindowKind which, QWidget* owner = nullptr) override;
  void visitBloggerPage(const std::string& address) override;
  ui::Form* loadedForm(ui::WindowKind which) const override;
  void endProcess(int exitCode) override;
  std::string nextQuote() const override;

  BloggerWindow* bloggerWindow() const { return m_blogger.get(); }
  VideoWindow* videoWindow() const { return m_video.get(); }
  CollectionWindow* collectionWindow() const { return m_collection.get(); }

 private:
  ui::AppWindow* loaded(ui::WindowKind which) const;
  void startBrowser(const std::string& welcomePage);

  std::function<void(int)> m_quit;
  BrowserEngineSource m_engines;

  // Destroyed in reverse order: the collection window first (it may be kept above the
  // video window), the home window last.
  std::unique_ptr<BloggerWindow> m_blogger;
  std::unique_ptr<VideoWindow> m_video;
  std::unique_ptr<CollectionWindow> m_collection;
};

}  // namespace shiliu
