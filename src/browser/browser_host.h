#pragma once

#include <QObject>
#include <QPointer>
#include <string>

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace shiliu {

class BrowserEventSink;
class CaptureBridge;

// The embedded browser of the blogger window: one view on a persistent profile, whose
// pages report their XMLHttpRequest and fetch() responses to a BrowserEventSink.
// Lives on the UI thread; only scrollOneNotchDown may be called from other threads.
class BrowserHost : public QObject {
  Q_OBJECT

 public:
  explicit BrowserHost(QObject* parent = nullptr);
  ~BrowserHost() override;

  // Builds the view filling `container`, on a profile whose storage, cache and cookies
  // (session cookies too, so a login survives a restart) live below dataDir + "browser/",
  // then loads `startPage` when it is not empty. False when the container is null, the
  // host already has a view, the storage folder cannot be made or the capture script is
  // missing; nothing is built then.
  bool create(QWidget* container, const std::string& dataDir, const std::string& startPage = {});

  // Loads a web address (http, https or file) or an absolute local file path in the
  // view. False, and nothing happens, without a view or with any other text.
  bool navigate(const std::string& urlOrPath);

  // The receiver of the page's responses; not owned, nullptr to stop. Applies at once.
  void setEventSink(BrowserEventSink* sink);

  // The widget that takes the page's mouse and wheel input: the view's focus proxy, or
  // the view itself while it has none; nullptr without a view.
  QWidget* contentWindow() const;

  // Turns the page down by one mouse-wheel notch (angle delta -120) at the centre of
  // the content window. Safe from any thread; does nothing without a view.
  void scrollOneNotchDown();

  // The view, for callers that need the page itself; nullptr before create().
  QWebEngineView* view() const;

 private:
  void sendWheelNotch();

  QPointer<QWebEngineView> m_view;
  QWebEngineProfile* m_profile = nullptr;
  CaptureBridge* m_bridge = nullptr;
};

}  // namespace shiliu
