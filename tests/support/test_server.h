#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace shiliu::test {

// Which protocol a TestServer speaks: plain HTTP, HTTPS with the certificate signed by
// the test CA, or HTTPS with a self-signed certificate that nothing trusts.
enum class TestTls { Plain, Trusted, Untrusted };

// An httplib server on 127.0.0.1 and a free port, run on a background thread.
// Register handlers on server() first, then call start(); the destructor stops it.
//
//   TestServer web(TestTls::Trusted);
//   web.server().Get("/a", [](const httplib::Request&, httplib::Response& res) {
//     res.set_content("hello", "text/plain");
//   });
//   web.start();
//   ... web.url("/a") ...
class TestServer {
 public:
  explicit TestServer(TestTls tls = TestTls::Plain);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  httplib::Server& server() { return *m_server; }

  // Binds the port and starts serving; returns once requests are accepted.
  void start();

  int port() const { return m_port; }
  // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>", no final "/".
  std::string baseUrl() const;
  // baseUrl() followed by path, which starts with "/".
  std::string url(const std::string& path) const { return baseUrl() + path; }

 private:
  bool m_tls;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
};

}  // namespace shiliu::test
