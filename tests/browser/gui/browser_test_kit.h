#pragma once

#include <gtest/gtest.h>

#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browser/browser_event_sink.h"
#include "browser/browser_host.h"
#include "browser/webengine/web_engine_browser.h"
#include "capture_site.h"
#include "support/temp_dir.h"

class QWebEngineView;

namespace shiliu::test {

// Keeps everything the host reports. Asks for bodies by `rule`; by default tag 1 for a
// profile address and tag 2 for a works-page address, whatever the type.
class RecordingSink : public BrowserEventSink {
 public:
  using Rule = std::function<std::vector<int>(const std::string& url, const std::string& type)>;
  struct Notice {
    std::string url;
    std::string type;
  };

  RecordingSink();
  explicit RecordingSink(Rule rule) : m_rule(std::move(rule)) {}

  std::vector<int> OnResponsePaused(const std::string& url, const std::string& type) override;
  void OnResponseBody(int tag, const std::string& body) override;

  std::vector<Notice> notices;
  std::vector<std::pair<int, std::string>> bodies;

  // Bodies received with `tag`, in arrival order.
  std::vector<std::string> bodiesFor(int tag) const;
  bool noticed(const std::string& url, const std::string& type) const;

 private:
  Rule m_rule;
};

// Runs the event loop until `done` holds or `timeoutMs` passes; true when it holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// Runs `code` in the view's page and waits for its value.
QVariant RunJs(QWebEngineView* view, const QString& code);

// The browser view built in `container`; nullptr without one.
QWebEngineView* ViewIn(const QWidget& container);

// A fresh engine for BrowserHost::create.
inline std::unique_ptr<BrowserEngine> NewEngine() { return std::make_unique<WebEngineBrowser>(); }

// A host with a fresh data folder, its view in a shown 800x600 container, reporting to
// `sink`, and the capture site running as the one origin whose pages may report.
class BrowserHostTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Loads `path` of the site.
  void visit(const std::string& path);
  // Waits until the page's element `selector` shows `text`; true when it does.
  bool pageShows(const QString& selector, const std::string& text);
  QWebEngineView* view() const { return ViewIn(container); }

  CaptureSite site;
  TempDir data;
  RecordingSink sink;
  QWidget container;
  BrowserHost host;  // last, so it goes first: the view before its container
};

}  // namespace shiliu::test
