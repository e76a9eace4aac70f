#include "browser/browser_host.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include "browser/browser_engine.h"

namespace shiliu {

namespace {

constexpr int kWheelNotch = 120;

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

BrowserHost::BrowserHost(QObject* parent) : QObject(parent) {}

BrowserHost::~BrowserHost() = default;

bool BrowserHost::create(std::unique_ptr<BrowserEngine> engine, QWidget* container,
                         const std::string& dataDir, const std::string& startPage) {
  if (!engine || !container || m_engine) return false;
  QWidget* view = engine->create(container, dataDir);
  if (!view) return false;
  m_engine = std::move(engine);
  m_engine->setEventSink(m_sink);
  if (m_testOrigin.isValid()) m_engine->allowCaptureOriginForTesting(m_testOrigin);
  delete m_notice.data();
  m_unavailableText.clear();
  FillWith(container, view);
  if (!startPage.empty()) navigate(startPage);
  return true;
}

void BrowserHost::showUnavailable(QWidget* container, const std::string& reason) {
  if (!container || m_engine) return;
  m_unavailableText = "博主页面不可用：" + reason;
  const QString text = QString::fromStdString(m_unavailableText);
  if (!m_notice) {
    m_notice = new QLabel(container);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(false);
    FillWith(container, m_notice);
  }
  // One line: a reason longer than the area is cut with an ellipsis, the whole of it
  // stays in the tool tip.
  const int room = container->width() - 16;
  m_notice->setText(m_notice->fontMetrics().elidedText(text, Qt::ElideRight, room));
  m_notice->setToolTip(text);
}

bool BrowserHost::navigate(const std::string& urlOrPath) {
  if (!m_engine) return false;
  const QString text = QString::fromStdString(urlOrPath).trimmed();
  const QUrl url = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text);
  // Pages only: a pasted "javascript:" or "data:" address would run in the page shown,
  // which may be logged in.
  const QString scheme = url.scheme();
  if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "file")) return false;
  m_engine->load(url);
  return true;
}

void BrowserHost::setEventSink(BrowserEventSink* sink) {
  m_sink = sink;
  if (m_engine) m_engine->setEventSink(sink);
}

QWidget* BrowserHost::contentWindow() const {
  return m_engine ? m_engine->contentWindow() : nullptr;
}

void BrowserHost::scrollOneNotchDown() {
  QMetaObject::invokeMethod(
      this, [this] { sendWheelNotch(); }, Qt::AutoConnection);
}

void BrowserHost::allowCaptureOriginForTesting(const std::string& origin) {
  m_testOrigin = QUrl(QString::fromStdString(origin));
  if (m_engine) m_engine->allowCaptureOriginForTesting(m_testOrigin);
}

void BrowserHost::saveAndClose(std::chrono::milliseconds limit) {
  if (m_engine) m_engine->saveAndClose(limit);
}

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
