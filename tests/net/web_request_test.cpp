#include "net/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/url_read.h"
#include "support/raw_http_server.h"
#include "support/test_ca.h"
#include "support/test_server.h"

namespace shiliu {
namespace {

using test::RawHttpServer;
using test::RawResponse;
using test::RecordedRequest;
using Names = std::vector<std::string>;

RawHttpServer::Handler Answer(std::string bytes) {
  return [bytes](const RecordedRequest&) { return RawResponse{bytes}; };
}

// A port on 127.0.0.1 that nothing listens on.
std::string UnreachableUrl() {
  int port = 0;
  {
    RawHttpServer probe(Answer(""));
    port = probe.port();
  }
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}

TEST(WebRequest, TypicalCallSendsCookieThenCallerAndDefaultHeadersAndMergesCookies) {
  RawHttpServer server(Answer(RawHttpServer::Reply(
      200, "page", {"Set-Cookie: b=2; Path=/", "Set-Cookie: a=9; HttpOnly", "X-Other: 1"})));
  std::string cookie = "Cookie: a=1; c=3";
  WebRequestOptions options;
  options.cookie = &cookie;
  options.extraHeaders = "User-Agent: X";
  options.noRedirect = true;
  const std::string address = server.url("/share/v?x=1");

  const WebResponse response = WebRequest(address, options);

  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "page");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& sent = requests[0];
  EXPECT_EQ(sent.requestLine, "GET /share/v?x=1 HTTP/1.1");
  EXPECT_EQ(sent.headerNames(),
            (Names{"Host", "Cookie", "User-Agent", "Accept", "Referer", "Accept-Language"}));
  EXPECT_EQ(sent.header("Cookie"), "a=1; c=3");
  EXPECT_EQ(sent.header("User-Agent"), "X");
  EXPECT_EQ(sent.header("Accept"), "*/*");
  EXPECT_EQ(sent.header("Referer"), address);
  EXPECT_EQ(sent.header("Accept-Language"), "zh-cn");
  // The response's cookies lead, the untouched old ones follow.
  EXPECT_EQ(cookie, "b=2; a=9; c=3");
  EXPECT_EQ(response.returnedCookies, cookie);
  EXPECT_EQ(response.headers,
            "Set-Cookie: b=2; Path=/\r\nSet-Cookie: a=9; HttpOnly\r\nX-Other: 1\r\n"
            "Content-Length: 4\r\nConnection: close\r\n");
}

TEST(WebRequest, HeaderTextDecidesWhatIsSent) {
  const struct {
    const char* name;
    WebRequestOptions options;
    std::vector<std::string> expectedLines;  // after the host line
  } cases[] = {
      {"caller accept suppresses the default",
       {.extraHeaders = "accept: text/html"},
       {"Accept: text/html", "Referer: *", "Accept-Language: zh-cn",
        "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"}},
      {"keep-alive line is not sent, other connection values are",
       {.extraHeaders = "Connection: keep-alive\r\nX-A: 1", .addDefaultHeaders = false},
       {"X-A: 1"}},
      {"without normalising, names keep their case",
       {.extraHeaders = "x-lower: 1\r\nconnection: close",
        .addDefaultHeaders = false,
        .normaliseHeaderNames = false},
       {"x-lower: 1", "connection: close"}},
      {"an empty value is sent empty",
       {.extraHeaders = "X-Empty:\r\nX-B: 2", .addDefaultHeaders = false},
       {"X-Empty:", "X-B: 2"}},
      {"a line that cannot be a header is left out",
       {.extraHeaders = "bad name: 1\r\nX-B: 2", .addDefaultHeaders = false},
       {"X-B: 2"}},
      {"nothing at all", {.addDefaultHeaders = false}, {}},
  };
  for (const auto& c : cases) {
    RawHttpServer server(Answer(RawHttpServer::Reply(200, "ok")));
    EXPECT_EQ(WebRequest(server.url("/"), c.options).body, "ok") << c.name;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << c.name;
    std::vector<std::string> lines(requests[0].headerLines.begin() + 1,
                                   requests[0].headerLines.end());
    for (auto& line : lines) {
      if (line.starts_with("Referer: ")) line = "Referer: *";
    }
    EXPECT_EQ(lines, c.expectedLines) << c.name;
  }
}

TEST(WebRequest, PostSendsBodyBytesWithFormTypeByDefault) {
  RawHttpServer server(Answer(RawHttpServer::Reply(201, "made")));
  const std::string bytes("a\0b\xff", 4);
  const WebResponse response =
      WebRequest(server.url("/p"), {.method = 1, .bodyText = "ignored", .bodyBytes = bytes});
  EXPECT_EQ(response.status, 201);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method(), "POST");
  EXPECT_EQ(requests[0].body, bytes);
  EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_FALSE(requests[0].header("Expect"));
}

TEST(WebRequest, MethodNumberPicksTheVerbAndOutOfRangeMeansGet) {
  const struct {
    int method;
    const char* verb;
  } cases[] = {{0, "GET"}, {3, "PUT"}, {4, "OPTIONS"}, {5, "DELETE"}, {8, "GET"}, {-1, "GET"}};
  for (const auto& c : cases) {
    RawHttpServer server(Answer(RawHttpServer::Reply(200, "")));
    WebRequest(server.url("/"), {.method = c.method, .bodyText = "t"});
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method(), c.verb) << c.method;
    EXPECT_EQ(requests[0].body, "t") << c.method;
  }
}

TEST(WebRequest, CookieGivenButEmptySendsEmptyHeaderAndNotGivenSendsNone) {
  RawHttpServer server(Answer(RawHttpServer::Reply(200, "", {"Set-Cookie: s=1; Path=/"})));
  std::string empty;
  WebRequest(server.url("/"), {.cookie = &empty});
  EXPECT_EQ(empty, "s=1");
  const WebResponse response = WebRequest(server.url("/"));
  EXPECT_EQ(response.returnedCookies, "s=1");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Cookie"), "");
  EXPECT_FALSE(requests[1].header("Cookie"));
}

TEST(WebRequest, CookieWithoutMergeOnlyLosesItsPrefixAndLineBreaksAreNotSent) {
  RawHttpServer server(Answer(RawHttpServer::Reply(200, "", {"Set-Cookie: s=1; Path=/"})));
  std::string cookie = "cookie: a=1;\r\nb=2\n";
  const WebResponse response =
      WebRequest(server.url("/"), {.cookie = &cookie, .mergeCookies = false});
  EXPECT_EQ(cookie, " a=1;\r\nb=2\n");
  EXPECT_EQ(response.returnedCookies, "s=1");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Cookie"), "a=1;b=2");
}

TEST(WebRequest, RedirectIsReturnedAsIsOrFollowed) {
  test::TestServer web;
  web.server().Get("/from", [](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", "/to");
    res.set_header("Set-Cookie", "r=1; Path=/");
    res.set_content("moved", "text/plain");
  });
  web.server().Get("/to", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Final", "yes");
    res.set_content("arrived", "text/plain");
  });
  web.start();

  const WebResponse held = WebRequest(web.url("/from"), {.noRedirect = true});
  EXPECT_EQ(held.status, 302);
  EXPECT_EQ(held.body, "moved");
  EXPECT_NE(held.headers.find("Location: /to\r\n"), std::string::npos);
  EXPECT_EQ(held.returnedCookies, "r=1");

  const WebResponse followed = WebRequest(web.url("/from"));
  EXPECT_EQ(followed.status, 200);
  EXPECT_EQ(followed.body, "arrived");
  // Only the final answer's headers are reported.
  EXPECT_NE(followed.headers.find("X-Final: yes\r\n"), std::string::npos);
  EXPECT_EQ(followed.headers.find("Location"), std::string::npos);
}

TEST(WebRequest, ErrorStatusReturnsItsBody) {
  RawHttpServer server(Answer(RawHttpServer::Reply(404, "no such page")));
  const WebResponse response = WebRequest(server.url("/missing"));
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "no such page");
  EXPECT_EQ(ReadUrlBytes(server.url("/missing")), "");
}

TEST(WebRequest, SilentServerEndsWithinTheTimeOutWithNothingAndKeepsOldCookies) {
  const struct {
    const char* name;
    std::string sentBeforeSilence;
  } cases[] = {
      {"no answer at all", ""},
      {"body stops half way",
       "HTTP/1.1 200 OK\r\nSet-Cookie: n=1; Path=/\r\n"
       "Content-Length: 100\r\n\r\npartial"},
  };
  for (const auto& c : cases) {
    RawHttpServer server([&](const RecordedRequest&) {
      return RawResponse{c.sentBeforeSilence, true};
    });
    std::string cookie = "a=1";
    const auto start = std::chrono::steady_clock::now();
    const WebResponse response =
        WebRequest(server.url("/"), {.cookie = &cookie, .timeoutSeconds = 1});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.status, 0) << c.name;
    EXPECT_EQ(response.body, "") << c.name;
    EXPECT_EQ(response.headers, "") << c.name;
    EXPECT_EQ(cookie, "a=1") << c.name;
    EXPECT_LT(elapsed, std::chrono::seconds(4)) << c.name;
  }
}

TEST(WebRequest, UnreachableHostGivesNothing) {
  const WebResponse response = WebRequest(UnreachableUrl());
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.body, "");
  EXPECT_EQ(ReadUrlBytes(UnreachableUrl()), "");
  EXPECT_EQ(ReadUrlBytes("file:///etc/hostname"), "");
}

TEST(WebRequest, CertificatesAreCheckedAgainstTheTrustedAuthorities) {
  test::UseTestCa();
  for (const auto tls : {test::TestTls::Trusted, test::TestTls::Untrusted}) {
    test::TestServer web(tls);
    web.server().Get("/secret", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("secret", "text/plain");
    });
    web.start();
    std::string cookie = "session=1";
    const WebResponse response = WebRequest(web.url("/secret"), {.cookie = &cookie});
    if (tls == test::TestTls::Trusted) {
      EXPECT_EQ(response.status, 200);
      EXPECT_EQ(response.body, "secret");
      EXPECT_EQ(ReadUrlBytes(web.url("/secret")), "secret");
    } else {
      EXPECT_EQ(response.status, 0);
      EXPECT_EQ(response.body, "");
      EXPECT_EQ(ReadUrlBytes(web.url("/secret")), "");
    }
  }
}

TEST(WebRequest, ProxyGetsTheRequestWithBasicCredentials) {
  RawHttpServer proxy(Answer(RawHttpServer::Reply(200, "via proxy")));
  const WebResponse response = WebRequest("http://example.invalid/page",
                                          {.proxy = "127.0.0.1:" + std::to_string(proxy.port()),
                                           .proxyUser = "user",
                                           .proxyPassword = "pass"});
  EXPECT_EQ(response.body, "via proxy");
  const auto requests = proxy.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target(), "http://example.invalid/page");
  EXPECT_EQ(requests[0].header("Proxy-Authorization"), "Basic dXNlcjpwYXNz");
  // Proxy credentials go first, before the cookie and the caller's lines.
  EXPECT_EQ(requests[0].headerNames()[1], "Proxy-Authorization");

  // Without a user name no credentials are sent.
  WebRequest("http://example.invalid/page",
             {.proxy = "127.0.0.1:" + std::to_string(proxy.port()), .proxyPassword = "pass"});
  EXPECT_FALSE(proxy.requests().back().header("Proxy-Authorization"));
}

// Credentials for the server wait for its challenge and never go to the proxy.
TEST(WebRequest, ServerCredentialsAnswerTheServersChallenge) {
  RawHttpServer proxy([](const RecordedRequest& request) {
    if (!request.header("Authorization")) {
      return RawResponse{
          RawHttpServer::Reply(401, "who?", {"WWW-Authenticate: Basic realm=\"r\""})};
    }
    return RawResponse{RawHttpServer::Reply(200, "welcome")};
  });
  const WebResponse response = WebRequest("http://example.invalid/page",
                                          {.proxy = "127.0.0.1:" + std::to_string(proxy.port()),
                                           .proxyUser = "user",
                                           .proxyPassword = "pass",
                                           .credentialTarget = 0});
  EXPECT_EQ(response.body, "welcome");
  const auto requests = proxy.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].header("Authorization"), "Basic dXNlcjpwYXNz");
  EXPECT_FALSE(requests[1].header("Proxy-Authorization"));
}

TEST(WebRequest, ConcurrentCallsOnSeveralThreadsEachGetTheirOwnAnswer) {
  test::TestServer web;
  web.server().Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Set-Cookie", "n=" + req.matches[1].str() + "; Path=/");
    res.set_content(std::string(5000, 'x') + req.matches[1].str(), "text/plain");
  });
  web.start();
  constexpr int kThreads = 4;
  constexpr int kCalls = 15;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        const std::string id = std::to_string(t * 100 + i);
        std::string cookie = "t=" + std::to_string(t);
        const WebResponse r = WebRequest(web.url("/echo/" + id), {.cookie = &cookie});
        if (r.body != std::string(5000, 'x') + id ||
            cookie != "n=" + id + "; t=" + std::to_string(t)) {
          ++failures[t];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace shiliu
