#include "shell/app_shell.h"

#include <QCoreApplication>
#include <chrono>

#include "app/quote_picker.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_window.h"
#include "browser/browser_host.h"
#include "collection/gui/collection_window.h"
#include "ui/resource_bytes.h"
#include "ui/worker.h"
#include "video/gui/video_window.h"

namespace shiliu {
namespace {

// How long taking the windows down waits for the last workers. Only tests take a shell
// down: the program ends its process without destroying the windows (RunProgram).
constexpr std::chrono::seconds kWorkerWaitOnClose{30};

}  // namespace

AppShell::AppShell(std::function<void(int)> quit, BrowserEngineSource engines)
    : m_quit(std::move(quit)), m_engines(std::move(engines)) {
  if (!m_quit) {
    m_quit = [](int exitCode) {
      // From here on no worker opens a box or a window, and long work returns early.
      ui::RequestWorkersStop();
      QCoreApplication::exit(exitCode);
    };
  }
  if (!m_engines) m_engines = [] { return LoadBrowserModule(BrowserModulePaths()); };
}

AppShell::~AppShell() {
  // Workers write to the windows; the windows go only once none is left running.
  ui::WaitForWorkers(kWorkerWaitOnClose);
}

void AppShell::start(const std::string& welcomePage) {
  m_blogger = std::make_unique<BloggerWindow>(*this);
  // Loading and starting the browser engine takes a good part of a second: the window is
  // drawn first, and the view with the welcome page follows in its framed area.
  m_blogger->form().onFirstActivation([this, welcomePage] { startBrowser(welcomePage); });
  m_blogger->showFirst();
}

void AppShell::startBrowser(const std::string& welcomePage) {
  BrowserModuleLoad load = m_engines();
  if (load.engine)
    m_blogger->createBrowser(std::move(load.engine), welcomePage);
  else
    m_blogger->showBrowserUnavailable(load.failure);
}

void AppShell::saveBrowser(std::chrono::milliseconds limit) {
  if (m_blogger) m_blogger->browser().saveAndClose(limit);
}

ui::AppWindow* AppShell::loaded(ui::WindowKind which) const {
  switch (which) {
    case ui::WindowKind::Video:
      return m_video.get();
    case ui::WindowKind::Collection:
      return m_collection.get();
    case ui::WindowKind::Blogger:
      return m_blogger.get();
  }
  return nullptr;
}

void AppShell::open(ui::WindowKind which, QWidget* owner) {
  // A hand-over still queued when the program began to end opens nothing.
  if (ui::WorkersShouldStop()) return;
  if (ui::AppWindow* window = loaded(which)) {
    window->reopen();
    return;
  }
  switch (which) {
    case ui::WindowKind::Video:
      m_video = std::make_unique<VideoWindow>(*this, owner);
      m_video->showFirst();
      break;
    case ui::WindowKind::Collection:
      m_collection = std::make_unique<CollectionWindow>(*this, owner);
      m_collection->showFirst();
      break;
    case ui::WindowKind::Blogger:
      // The home window is loaded at start and never unloaded.
      break;
  }
}

void AppShell::visitBloggerPage(const std::string& address) {
  open(ui::WindowKind::Blogger);
  ui::Form& home = m_blogger->form();
  home.setText(blogger_controls::kAddressEdit, address);
  home.setEnabled(blogger_controls::kVisitButton, true);
  home.click(blogger_controls::kVisitButton);
}

ui::Form* AppShell::loadedForm(ui::WindowKind which) const {
  ui::AppWindow* window = loaded(which);
  return window != nullptr ? &window->form() : nullptr;
}

void AppShell::endProcess(int exitCode) {
  // The windows leave the screen at once and stay alive: workers may still write to them
  // until the process ends (see RunProgram).
  for (auto which : {ui::WindowKind::Collection, ui::WindowKind::Video, ui::WindowKind::Blogger})
    if (ui::Form* form = loadedForm(which)) form->hide();
  m_quit(exitCode);
}

std::string AppShell::nextQuote() const { return PickQuote(ui::QuoteText()); }

}  // namespace shiliu
