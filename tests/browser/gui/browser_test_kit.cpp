#include "browser_test_kit.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>

namespace shiliu::test {

RecordingSink::RecordingSink()
    : m_rule([](const std::string& url, const std::string&) {
        std::vector<int> tags;
        if (url.find("/web/user/profile/other") != std::string::npos) tags.push_back(1);
        if (url.find("/web/aweme/post") != std::string::npos) tags.push_back(2);
        return tags;
      }) {}

std::vector<int> RecordingSink::OnResponsePaused(const std::string& url, const std::string& type) {
  notices.push_back({url, type});
  return m_rule(url, type);
}

void RecordingSink::OnResponseBody(int tag, const std::string& body) {
  bodies.emplace_back(tag, body);
}

std::vector<std::string> RecordingSink::bodiesFor(int tag) const {
  std::vector<std::string> found;
  for (const auto& [t, body] : bodies) {
    if (t == tag) found.push_back(body);
  }
  return found;
}

bool RecordingSink::noticed(const std::string& url, const std::string& type) const {
  return std::any_of(notices.begin(), notices.end(),
                     [&](const Notice& n) { return n.url == url && n.type == type; });
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

QVariant RunJs(QWebEngineView* view, const QString& code) {
  QVariant result;
  bool finished = false;
  view->page()->runJavaScript(code, [&](const QVariant& value) {
    result = value;
    finished = true;
  });
  WaitUntil([&] { return finished; });
  return result;
}

QWebEngineView* ViewIn(const QWidget& container) { return container.findChild<QWebEngineView*>(); }

void BrowserHostTest::SetUp() {
  container.resize(800, 600);
  container.show();
  host.allowCaptureOriginForTesting(site.url(""));
  ASSERT_TRUE(host.create(NewEngine(), &container, data.path().string() + "/"));
  host.setEventSink(&sink);
}

void BrowserHostTest::visit(const std::string& path) { ASSERT_TRUE(host.navigate(site.url(path))); }

bool BrowserHostTest::pageShows(const QString& selector, const std::string& text) {
  const QString code = QStringLiteral(
                           "(function () { var e = document.querySelector('%1');"
                           " return e ? e.textContent : null; })()")
                           .arg(selector);
  const QString wanted = QString::fromStdString(text);
  return WaitUntil([&] { return RunJs(view(), code).toString() == wanted; });
}

}  // namespace shiliu::test
