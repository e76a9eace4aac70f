#include "browser/webengine/web_engine_browser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <QWebChannel>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <thread>

#include "browser/webengine/capture_bridge.h"
#include "browser/webengine/open_files.h"
#include "browser/webengine/web_engine_start.h"

namespace shiliu {

namespace {

std::optional<QString> ReadResource(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

// The web channel client and the capture script in one function scope, so that neither
// defines globals the page could see or collide with.
std::optional<QString> CaptureScriptSource() {
  const auto channelClient = ReadResource(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  const auto capture = ReadResource(QStringLiteral(":/browser/capture.js"));
  if (!channelClient || !capture) return std::nullopt;
  return QStringLiteral("(function () {\n") + *channelClient + QStringLiteral("\n") + *capture +
         QStringLiteral("\n})();\n");
}

}  // namespace

WebEngineBrowser::WebEngineBrowser(QObject* parent)
    : QObject(parent), m_bridge(new CaptureBridge(this)) {
  StartWebEngineOnce();
}

WebEngineBrowser::~WebEngineBrowser() {
  // The page must be gone before its profile, which QObject deletes after this body.
  delete m_view.data();
}

QWidget* WebEngineBrowser::create(QWidget* container, const std::string& dataDir) {
  if (!container || m_profile) return nullptr;
  const std::filesystem::path root = std::filesystem::path(dataDir) / "browser";
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) return nullptr;
  const auto script = CaptureScriptSource();
  if (!script) return nullptr;

  m_root = root;
  m_profile = new QWebEngineProfile(QStringLiteral("shiliu"), this);
  m_profile->setPersistentStoragePath(QString::fromStdString((root / "storage").string()));
  m_profile->setCachePath(QString::fromStdString((root / "cache").string()));
  m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  m_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);

  m_view = new QWebEngineView(container);
  auto* page = new QWebEnginePage(m_profile, m_view);
  m_bridge->setPageUrl(
      [page = QPointer<QWebEnginePage>(page)] { return page ? page->url() : QUrl(); });

  QWebEngineScript capture;
  capture.setName(QStringLiteral("shiliu-capture"));
  capture.setSourceCode(*script);
  capture.setInjectionPoint(QWebEngineScript::DocumentCreation);
  capture.setWorldId(QWebEngineScript::MainWorld);
  // The channel answers the main frame only; subframes get no client.
  capture.setRunsOnSubFrames(false);
  page->scripts().insert(capture);

  auto* channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("capture"), m_bridge);
  page->setWebChannel(channel, QWebEngineScript::MainWorld);

  // Pages that open a window or tab load in this view instead; the page's scripts and
  // channel stay, so capture goes on.
  connect(
      page, &QWebEnginePage::newWindowRequested, m_view,
      [view = m_view](QWebEngineNewWindowRequest& request) { view->load(request.requestedUrl()); });

  m_view->setPage(page);
  return m_view;
}

void WebEngineBrowser::load(const QUrl& url) {
  if (m_view) m_view->load(url);
}

void WebEngineBrowser::setEventSink(BrowserEventSink* sink) { m_bridge->setSink(sink); }

QWidget* WebEngineBrowser::contentWindow() const {
  if (!m_view) return nullptr;
  if (QWidget* proxy = m_view->focusProxy()) return proxy;
  return m_view;
}

void WebEngineBrowser::allowCaptureOriginForTesting(const QUrl& origin) {
  m_bridge->allowOriginForTesting(origin);
}

void WebEngineBrowser::saveAndClose(std::chrono::milliseconds limit) {
  if (!m_profile) return;
  QElapsedTimer waited;
  waited.start();
  // The page goes before its profile. Ending the profile ends its cookie store and site
  // storage, which commit what they still hold on the engine's own threads and then close
  // their files: once none is open below the profile's folders, all of it is on disk.
  delete m_view.data();
  delete m_profile;
  m_profile = nullptr;
  while (HasOpenFileBelow(m_root) && waited.elapsed() < limit.count())
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace shiliu
