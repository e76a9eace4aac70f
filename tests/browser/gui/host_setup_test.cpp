// Building the view: refusals, the start page from a local path, the content window and
// a profile whose cookies outlive the process, written at once when the program ends.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWebEngineView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "browser_test_kit.h"

namespace shiliu::test {
namespace {

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when a cookie database below `root` holds every one of `texts`.
bool CookieFileHolds(const std::filesystem::path& root, const std::vector<std::string>& texts) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename() != "Cookies") continue;
    const std::string bytes = FileText(entry.path());
    return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
      return bytes.find(text) != std::string::npos;
    });
  }
  return false;
}

TEST(BrowserHostSetup, RefusesWhatItCannotBuildAndDoesNothingWithoutAView) {
  TempDir data;
  QWidget container;
  BrowserHost host;
  EXPECT_EQ(host.contentWindow(), nullptr);
  EXPECT_FALSE(host.navigate("https://www.douyin.com/"));
  host.scrollOneNotchDown();

  EXPECT_FALSE(host.create(NewEngine(), nullptr, data.path().string() + "/"));
  std::ofstream(data.file("browser")) << "a file where the folder should be";
  EXPECT_FALSE(host.create(NewEngine(), &container, data.path().string() + "/"));
  EXPECT_EQ(ViewIn(container), nullptr);
  EXPECT_TRUE(container.findChildren<QWebEngineView*>().isEmpty());

  std::filesystem::remove(data.file("browser"));
  EXPECT_TRUE(host.create(NewEngine(), &container, data.path().string() + "/"));
  EXPECT_FALSE(host.create(NewEngine(), &container, data.path().string() + "/"));
  EXPECT_EQ(container.findChildren<QWebEngineView*>().size(), 1);

  for (const char* text : {"", "javascript://%0Aalert(1)", "data:text/html,<b>x</b>"}) {
    EXPECT_FALSE(host.navigate(text)) << text;
  }
}

TEST(BrowserHostSetup, LoadsTheStartPageFromALocalPathAndFillsTheContainer) {
  TempDir data;
  const auto folder = data.path() / "运行 目录";
  std::filesystem::create_directories(folder);
  const std::string welcome = (folder / "index.html").string();
  std::ofstream(welcome) << "<!doctype html><meta charset=\"utf-8\"><title>欢迎</title>石榴";
  QWidget container;
  container.resize(640, 480);
  container.show();
  BrowserHost host;

  ASSERT_TRUE(host.create(NewEngine(), &container, folder.string() + "/", welcome));

  ASSERT_TRUE(WaitUntil([&] { return ViewIn(container)->title() == QStringLiteral("欢迎"); }));
  EXPECT_EQ(ViewIn(container)->url(), QUrl::fromLocalFile(QString::fromStdString(welcome)));
  EXPECT_EQ(ViewIn(container)->size(), container.size());
  ASSERT_NE(ViewIn(container)->focusProxy(), nullptr);
  EXPECT_EQ(host.contentWindow(), ViewIn(container)->focusProxy());
}

// Run as its own process by CookiesSurviveARestart: logs in on the site and quits.
TEST(BrowserHostSetup, DISABLED_LogInAndQuit) {
  QWidget container;
  BrowserHost host;
  ASSERT_TRUE(host.create(NewEngine(), &container,
                          qEnvironmentVariable("SHILIU_LOGIN_DATA").toStdString(),
                          qEnvironmentVariable("SHILIU_LOGIN_URL").toStdString()));
  ASSERT_TRUE(WaitUntil(
      [&] { return RunJs(ViewIn(container), "document.cookie").toString().contains("sess=s1"); }));
}

TEST(BrowserHostSetup, CookiesSurviveARestart) {
  CaptureSite site;
  TempDir data;
  const std::string dataDir = data.path().string() + "/";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SHILIU_LOGIN_DATA", QString::fromStdString(dataDir));
  env.insert("SHILIU_LOGIN_URL", QString::fromStdString(site.url("/login")));
  run.setProcessEnvironment(env);
  run.start(QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=*DISABLED_LogInAndQuit"});
  ASSERT_TRUE(run.waitForFinished(60000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
  EXPECT_TRUE(CookieFileHolds(data.path() / "browser", {"sid", "abc123", "sess", "s1"}));

  QWidget container;
  BrowserHost host;
  ASSERT_TRUE(host.create(NewEngine(), &container, dataDir, site.url("/whoami")));
  QString shown;
  WaitUntil([&] {
    shown = RunJs(ViewIn(container), "document.body ? document.body.textContent : ''").toString();
    return shown.startsWith("cookie:");
  });
  EXPECT_TRUE(shown.contains("sid=abc123")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("sess=s1")) << shown.toStdString();
}

// The engine writes cookies on a timer of about 30 s; the end of the program has them
// written at once, and the view is gone afterwards.
TEST(BrowserHostSetup, SaveAndCloseWritesTheLoginToDiskAtOnce) {
  CaptureSite site;
  TempDir data;
  QWidget container;
  BrowserHost host;
  ASSERT_TRUE(host.create(NewEngine(), &container, data.path().string() + "/", site.url("/login")));
  ASSERT_TRUE(WaitUntil(
      [&] { return RunJs(ViewIn(container), "document.cookie").toString().contains("sess=s1"); }));

  host.saveAndClose(std::chrono::seconds(5));
  EXPECT_TRUE(CookieFileHolds(data.path() / "browser", {"sid", "abc123", "sess", "s1"}));
  EXPECT_EQ(host.contentWindow(), nullptr);
  EXPECT_EQ(ViewIn(container), nullptr);
}

// A profile file that stays open (here: held by the test) does not hold up the end for
// longer than the limit.
TEST(BrowserHostSetup, SaveAndCloseWaitsNoLongerThanItsLimit) {
  TempDir data;
  QWidget container;
  BrowserHost host;
  ASSERT_TRUE(host.create(NewEngine(), &container, data.path().string() + "/"));
  std::ofstream held(data.path() / "browser" / "held");
  ASSERT_TRUE(held.is_open());

  QElapsedTimer waited;
  waited.start();
  host.saveAndClose(std::chrono::milliseconds(200));
  EXPECT_GE(waited.elapsed(), 200);
  EXPECT_LT(waited.elapsed(), 1000);
}

}  // namespace
}  // namespace shiliu::test
