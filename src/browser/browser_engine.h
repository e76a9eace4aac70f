#pragma once

#include <QtPlugin>
#include <chrono>
#include <memory>
#include <string>

class QUrl;
class QWidget;

namespace shiliu {

class BrowserEventSink;

// The embedded browser engine behind BrowserHost. It lives in a module of its own that
// is loaded at run time, so the program starts without the engine's libraries; only
// this interface is shared between the two.
class BrowserEngine {
 public:
  virtual ~BrowserEngine() = default;

  // Builds the view as a child of `container` and returns it, on a profile whose storage,
  // cache and cookies (session cookies too, so a login survives a restart) live below
  // dataDir + "browser/". nullptr when the storage folder cannot be made or the capture
  // script is missing; nothing is built then. Called once.
  virtual QWidget* create(QWidget* container, const std::string& dataDir) = 0;

  // Loads a checked http, https or file address in the view.
  virtual void load(const QUrl& url) = 0;

  // The receiver of the page's responses; not owned, nullptr to stop.
  virtual void setEventSink(BrowserEventSink* sink) = 0;

  // The widget that takes the page's mouse and wheel input; nullptr without a view.
  virtual QWidget* contentWindow() const = 0;

  // For the end of the program: takes the view and its profile down, so that the profile
  // writes what it keeps on disk (cookies, site storage, history) now, and waits until its
  // files are written and closed, at most `limit`. The engine otherwise writes cookies
  // only about every 30 s, and a login made shortly before the end would be lost. Nothing
  // is shown or captured afterwards.
  virtual void saveAndClose(std::chrono::milliseconds limit) = 0;

  // Pages report their responses only from the Douyin web origins. Tests serve their
  // pages from 127.0.0.1 and name that one origin ("http://127.0.0.1:port") here.
  virtual void allowCaptureOriginForTesting(const QUrl& origin) = 0;
};

// What the browser module exports: a maker of engines.
class BrowserEngineFactory {
 public:
  virtual ~BrowserEngineFactory() = default;
  virtual std::unique_ptr<BrowserEngine> createEngine() = 0;
};

}  // namespace shiliu

#define SHILIU_BROWSER_ENGINE_FACTORY_IID "shiliu.BrowserEngineFactory/2"
Q_DECLARE_INTERFACE(shiliu::BrowserEngineFactory, SHILIU_BROWSER_ENGINE_FACTORY_IID)
