#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <string>

class QLabel;
class QWidget;

namespace shiliu {

class BrowserEngine;
class BrowserEventSink;

// The embedded browser of the blogger window: one view on a persistent profile, whose
// pages report their XMLHttpRequest and fetch() responses to a BrowserEventSink. The view
// comes from a BrowserEngine handed over once the engine is loaded; until then, and for
// good when it cannot be loaded, the host has no view and says why in its area.
// Lives on the UI thread; only scrollOneNotchDown may be called from other threads.
class BrowserHost : public QObject {
  Q_OBJECT

 public:
  explicit BrowserHost(QObject* parent = nullptr);
  ~BrowserHost() override;

  // Builds the engine's view filling `container` on the profile kept below dataDir +
  // "browser/", then loads `startPage` when it is not empty. False when there is no engine
  // or container, the host already has a view, or the engine cannot build it; nothing is
  // built then.
  bool create(std::unique_ptr<BrowserEngine> engine, QWidget* container, const std::string& dataDir,
              const std::string& startPage = {});

  // No engine could be loaded: `container` shows, in one line, that the blogger page is
  // unavailable and why.
  void showUnavailable(QWidget* container, const std::string& reason);
  // Whether the view is built: until then nothing can be shown or captured.
  bool hasView() const { return m_engine != nullptr; }
  // The line shown by showUnavailable; empty otherwise.
  const std::string& unavailableText() const { return m_unavailableText; }

  // Loads a web address (http, https or file) or an absolute local file path in the
  // view. False, and nothing happens, without a view or with any other text.
  bool navigate(const std::string& urlOrPath);

  // The receiver of the page's responses; not owned, nullptr to stop. Applies at once,
  // also to a view built later.
  void setEventSink(BrowserEventSink* sink);

  // The widget that takes the page's mouse and wheel input; nullptr without a view.
  QWidget* contentWindow() const;

  // Turns the page down by one mouse-wheel notch (angle delta -120) at the centre of
  // the content window. Safe from any thread; does nothing without a view.
  void scrollOneNotchDown();

  // For the end of the program: see BrowserEngine::saveAndClose. Does nothing without a
  // view.
  void saveAndClose(std::chrono::milliseconds limit);

  // See BrowserEngine::allowCaptureOriginForTesting; applies also to a view built later.
  void allowCaptureOriginForTesting(const std::string& origin);

 private:
  void sendWheelNotch();

  std::unique_ptr<BrowserEngine> m_engine;
  BrowserEventSink* m_sink = nullptr;
  QUrl m_testOrigin;
  std::string m_unavailableText;
  QPointer<QLabel> m_notice;
};

}  // namespace shiliu
