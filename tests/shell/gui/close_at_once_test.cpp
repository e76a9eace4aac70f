// Closing the home window ends the program at once whatever work runs: the program runs
// as a child process (shiliu_probe) against the fake sites, starts one kind of work,
// and its home window's close button is pressed while that work is under way. The
// process must end with code 0 within a second, show no box or window after the press,
// and leave what it had downloaded so far on disk for a later resume.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "blogger/gui/blogger_site.h"
#include "support/fake_collection_site.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"
#include "support/test_server.h"
#include "video/gui/fake_sites.h"

namespace shiliu::test {
namespace {

namespace fs = std::filesystem;

// Larger than any download can get within the test; sent at about 128 MB a second.
constexpr size_t kEndlessVideo = size_t{4} << 30;

// The largest file below folder, 0 when there is none.
uintmax_t LargestFileBelow(const fs::path& folder) {
  uintmax_t largest = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) largest = std::max(largest, it->file_size(error));
  }
  return largest;
}

// A share link whose answer does not come until the test ends: the parse that asks for
// it waits in a network call.
class StalledShareHost {
 public:
  StalledShareHost() {
    m_server.server().Get(
        "/douyin/share/mix", [this](const httplib::Request&, httplib::Response& res) {
          ++m_asked;
          std::unique_lock lock(m_mutex);
          m_released.wait_for(lock, std::chrono::seconds(20), [this] { return m_release; });
          res.set_content("", "text/html");
        });
    m_server.start();
  }
  ~StalledShareHost() {
    {
      std::lock_guard lock(m_mutex);
      m_release = true;
    }
    m_released.notify_all();
  }
  std::string link() const { return m_server.url("/douyin/share/mix"); }
  int asked() const { return m_asked; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_release = false;
  std::atomic<int> m_asked{0};
  TestServer m_server;  // last: stopped before the members its handler uses
};

// A site that logs its visitor in, over HTTPS: "/login" sets a login cookie that lasts ten
// years, its page keeps a login token in the site's local storage and then asks for
// "/seen"; "/account" is a page of the logged-in user, which asks for "/stored" with the
// token it finds. The cookies sent with each request and the tokens shown are kept.
class LoginSite {
 public:
  static constexpr char kLogin[] = "shiliu_login=user-73838190950";
  static constexpr char kToken[] = "token-5e1f";

  LoginSite() : m_server(TestTls::Trusted) {
    m_server.server().Get("/login", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", std::string(kLogin) + "; Max-Age=315360000; Path=/; Secure");
      res.set_content(std::string("<!doctype html><html><body>已登录<script>"
                                  "localStorage.setItem('login', '") +
                          kToken + "');</script><img src=\"/seen\"></body></html>",
                      "text/html; charset=utf-8");
    });
    m_server.server().Get("/account", [this](const httplib::Request& req, httplib::Response& res) {
      keep(req);
      res.set_content(
          "<!doctype html><html><body>我的账号<script>new Image().src = '/stored?token=' + "
          "encodeURIComponent(localStorage.getItem('login'));</script></body></html>",
          "text/html; charset=utf-8");
    });
    m_server.server().Get(R"(/(seen|stored))",
                          [this](const httplib::Request& req, httplib::Response& res) {
                            keep(req);
                            res.set_content("", "text/plain");
                          });
    m_server.start();
  }

  std::string url(const std::string& path) const { return m_server.url(path); }

  // The Cookie header of the last request for path; nothing when it was never asked for.
  std::optional<std::string> cookiesSentTo(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_cookies.find(path);
    if (found == m_cookies.end()) return std::nullopt;
    return found->second;
  }

  bool loggedInAt(const std::string& path) const {
    const auto cookies = cookiesSentTo(path);
    return cookies && cookies->find(kLogin) != std::string::npos;
  }

  // The token "/account" found in local storage; nothing before it was shown.
  std::optional<std::string> storedToken() const {
    std::lock_guard lock(m_mutex);
    return m_storedToken;
  }

 private:
  void keep(const httplib::Request& req) {
    std::lock_guard lock(m_mutex);
    m_cookies[req.path] = req.get_header_value("Cookie");
    if (req.path == "/stored") m_storedToken = req.get_param_value("token");
  }

  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_cookies;
  std::optional<std::string> m_storedToken;
  TestServer m_server;  // last: stopped before the members its handler uses
};

class CloseAtOnceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseTestCa(); }

  // Starts the program with `work`, the link on its clipboard and the settings given.
  void start(const std::string& work, const std::string& link, const QStringList& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(m_home.path().string()));
    environment.insert("XDG_CONFIG_HOME",
                       QString::fromStdString((m_home.path() / ".config").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The browser checks certificates against a store of its own, which does not know the
    // test CA: it takes the local sites' certificates as they are.
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--ignore-certificate-errors");
    m_child.setProcessEnvironment(environment);
    m_child.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{QString::fromStdString(work),
                          QString::fromStdString(m_run.path().string()),
                          QString::fromStdString(link)};
    m_child.start(SHILIU_PROBE, arguments + settings);
    ASSERT_TRUE(m_child.waitForStarted(10000));
  }

  // Waits until `underWay` holds (the work has reached the point the test is about), then
  // presses the close button and expects the process to end as the user wants it to.
  void closeWhen(const std::function<bool()>& underWay) {
    QElapsedTimer waiting;
    waiting.start();
    while (!underWay() && waiting.elapsed() < 30000 && m_child.state() == QProcess::Running)
      m_child.waitForReadyRead(50);
    ASSERT_TRUE(underWay()) << "the work never got under way; the program said:\n"
                            << output() << m_child.readAllStandardError().toStdString();
    m_output += m_child.readAllStandardOutput().toStdString();
    ASSERT_NE(m_output.find("started"), std::string::npos) << m_output;

    QElapsedTimer closing;
    closing.start();
    m_child.write("close\n");
    const bool ended = m_child.waitForFinished(5000);
    const qint64 elapsed = closing.elapsed();
    ASSERT_TRUE(ended) << "still running 5 s after the close button";
    EXPECT_EQ(m_child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_child.exitCode(), 0);
    EXPECT_LT(elapsed, 1000);
    RecordProperty("close_to_exit_ms", static_cast<int>(elapsed));

    const std::string said = output();
    const size_t closingAt = said.find("closing");
    ASSERT_NE(closingAt, std::string::npos) << said;
    EXPECT_EQ(said.find("box:", closingAt), std::string::npos) << said;
    EXPECT_EQ(said.find("shown after closing", closingAt), std::string::npos) << said;
  }

  std::string output() {
    m_output += m_child.readAllStandardOutput().toStdString();
    return m_output;
  }

  // Starts the program once more on the same run folder and home.
  void restart(const std::string& work, const std::string& link) {
    m_output.clear();
    start(work, link, {});
  }

  fs::path downloads() const { return m_run.path() / "已解析视频"; }

  void TearDown() override {
    if (m_child.state() != QProcess::NotRunning) {
      m_child.kill();
      m_child.waitForFinished(5000);
    }
  }

  TempDir m_home;
  TempDir m_run;
  QProcess m_child;
  std::string m_output;
};

TEST_F(CloseAtOnceTest, DuringACollectionParseWaitingForTheSite) {
  StalledShareHost share;
  start("collection-parse", share.link(), {});
  closeWhen([&] { return share.asked() > 0; });
}

TEST_F(CloseAtOnceTest, DuringAVideoParsesDownloadKeepingThePartialFile) {
  FakeSites sites;
  sites.setLargeMedia("/aweme/v1/play/", kEndlessVideo);
  start("video-download", sites.shareLink("iRNBho6u"),
        {QString::fromStdString("抖音站点=" + sites.douyinSite()), "视频=真", "封面=假", "音频=假",
         "自动播放=假"});
  closeWhen([&] { return LargestFileBelow(downloads()) > (1u << 20); });
  const uintmax_t partial = LargestFileBelow(downloads());
  EXPECT_GT(partial, 1u << 20);
  EXPECT_LT(partial, kEndlessVideo);
}

TEST_F(CloseAtOnceTest, DuringABatchDownloadKeepingThePartialFile) {
  FakeSites media;
  media.setLargeMedia("/aweme/v1/play/", kEndlessVideo);
  FakeCollectionSite site;
  site.setEpisodes(3);
  site.collection().episodes[0].playApi = "//" + media.mediaHost() + "/aweme/v1/play/";
  start("batch-download", site.collectionLink(),
        {QString::fromStdString("抖音站点=" + site.origin())});
  closeWhen([&] { return LargestFileBelow(downloads()) > (1u << 20); });
  EXPECT_GT(LargestFileBelow(downloads()), 1u << 20);
}

TEST_F(CloseAtOnceTest, DuringABloggerVisitAndItsAnalysis) {
  BloggerSite site;
  start("blogger-visit", site.url("/user/first"), {});
  closeWhen([&] { return site.worksPagesServed() > 0; });
}

// The browser writes its cookies and site storage to disk only now and then (cookies
// about every 30 s); a login made a moment before the close is on disk all the same, and
// the next start is still logged in.
TEST_F(CloseAtOnceTest, KeepsABloggerPageLoginMadeJustBefore) {
  LoginSite site;
  start("page-visit", site.url("/login"), {});
  closeWhen([&] { return site.loggedInAt("/seen"); });

  restart("page-visit", site.url("/account"));
  closeWhen([&] { return site.storedToken().has_value(); });
  EXPECT_TRUE(site.loggedInAt("/account")) << site.cookiesSentTo("/account").value_or("");
  EXPECT_EQ(site.storedToken().value_or(""), std::string(LoginSite::kToken));
}

}  // namespace
}  // namespace shiliu::test
