#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <string>

#include "browser/browser_engine.h"

class QWebEngineProfile;
class QWebEngineView;

namespace shiliu {

class CaptureBridge;

// The browser engine on Qt WebEngine: a view on a persistent profile whose pages get the
// capture script, which reports their responses over a web channel to a CaptureBridge.
// The script keeps the channel's transport to itself, and the bridge hears only pages
// of the allowed origins.
class WebEngineBrowser : public QObject, public BrowserEngine {
  Q_OBJECT

 public:
  explicit WebEngineBrowser(QObject* parent = nullptr);
  ~WebEngineBrowser() override;

  QWidget* create(QWidget* container, const std::string& dataDir) override;
  void load(const QUrl& url) override;
  void setEventSink(BrowserEventSink* sink) override;
  QWidget* contentWindow() const override;
  void allowCaptureOriginForTesting(const QUrl& origin) override;
  void saveAndClose(std::chrono::milliseconds limit) override;

 private:
  QPointer<QWebEngineView> m_view;
  QWebEngineProfile* m_profile = nullptr;
  // Everything the profile writes: its storage and its cache.
  std::filesystem::path m_root;
  CaptureBridge* m_bridge = nullptr;
};

}  // namespace shiliu
