#include "browser/browser_host.h"

#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "browser/capture_bridge.h"

namespace shiliu {

namespace {

constexpr int kWheelNotch = 120;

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

void FillWith(QWidget* container, QWidget* content) {
  QLayout* layout = container->layout();
  if (!layout) {
    layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  layout->addWidget(content);
}

}  // namespace

BrowserHost::BrowserHost(QObject* parent) : QObject(parent), m_bridge(new CaptureBridge(this)) {}

BrowserHost::~BrowserHost() {
  // The page must be gone before its profile, which QObject deletes after this body.
  delete m_view.data();
}

bool BrowserHost::create(QWidget* container, const std::string& dataDir,
                         const std::string& startPage) {
  if (!container || m_profile) return false;
  const std::filesystem::path root = std::filesystem::path(dataDir) / "browser";
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) return false;
  const auto script = CaptureScriptSource();
  if (!script) return false;

  m_profile = new QWebEngineProfile(QStringLiteral("shiliu"), this);
  m_profile->setPersistentStoragePath(QString::fromStdString((root / "storage").string()));
  m_profile->setCachePath(QString::fromStdString((root / "cache").string()));
  m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  m_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);

  m_view = new QWebEngineView(container);
  auto* page = new QWebEnginePage(m_profile, m_view);

  QWebEngineScript capture;
  capture.setName(QStringLiteral("shiliu-capture"));
  capture.setSourceCode(*script);
  capture.setInjectionPoint(QWebEngineScript::DocumentCreation);
  capture.setWorldId(QWebEngineScript::MainWorld);
  // One channel client per page: subframes would share the main frame's transport.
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
  FillWith(container, m_view);
  if (!startPage.empty()) navigate(startPage);
  return true;
}

bool BrowserHost::navigate(const std::string& urlOrPath) {
  if (!m_view) return false;
  const QString text = QString::fromStdString(urlOrPath).trimmed();
  const QUrl url = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text);
  // Pages only: a pasted "javascript:" or "data:" address would run in the page shown,
  // which may be logged in.
  const QString scheme = url.scheme();
  if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "file")) return false;
  m_view->load(url);
  return true;
}

void BrowserHost::setEventSink(BrowserEventSink* sink) { m_bridge->setSink(sink); }

QWidget* BrowserHost::contentWindow() const {
  if (!m_view) return nullptr;
  if (QWidget* proxy = m_view->focusProxy()) return proxy;
  return m_view;
}

void BrowserHost::scrollOneNotchDown() {
  QMetaObject::invokeMethod(
      this, [this] { sendWheelNotch(); }, Qt::AutoConnection);
}

QWebEngineView* BrowserHost::view() const { return m_view; }

void BrowserHost::sendWheelNotch() {
  QWidget* target = contentWindow();
  if (!target) return;
  const QPointF centre = QRectF(target->rect()).center();
  const QPointF global = target->mapToGlobal(centre);
  // Each notch is a whole scroll gesture, begun with its delta and ended at once. A bare
  // wheel event joins the gesture of a notch shortly before it, and a gesture stays with
  // the target found at its start: after a navigation, or when that start found no
  // target yet, quick notches would then scroll nothing at all.
  QWheelEvent begin(centre, global, QPoint(), QPoint(0, -kWheelNotch), Qt::NoButton, Qt::NoModifier,
                    Qt::ScrollBegin, false);
  QCoreApplication::sendEvent(target, &begin);
  QWheelEvent end(centre, global, QPoint(), QPoint(), Qt::NoButton, Qt::NoModifier, Qt::ScrollEnd,
                  false);
  QCoreApplication::sendEvent(target, &end);
}

}  // namespace shiliu
