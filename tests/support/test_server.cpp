#include "support/test_server.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/test_ca.h"

namespace shiliu::test {

TestServer::TestServer(TestTls tls) : m_tls(tls != TestTls::Plain) {
  if (tls == TestTls::Plain) {
    m_server = std::make_unique<httplib::Server>();
  } else {
    const std::string stem = tls == TestTls::Trusted ? "server" : "untrusted";
    m_server = std::make_unique<httplib::SSLServer>(TestCertFile(stem + ".pem").c_str(),
                                                    TestCertFile(stem + ".key").c_str());
  }
  // One request per connection: a client that keeps its connection open would otherwise
  // hold up stop() for the whole keep-alive time.
  m_server->set_keep_alive_max_count(1);
}

TestServer::~TestServer() {
  if (m_thread.joinable()) {
    m_server->stop();
    m_thread.join();
  }
}

void TestServer::start() {
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) {
    ADD_FAILURE() << "test server could not bind a port on 127.0.0.1";
    return;
  }
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  // stop() is ignored until the accept loop runs, so wait for it before handing out the
  // server; the listening socket already queues connections meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!m_server->is_running()) ADD_FAILURE() << "test server did not start serving";
}

std::string TestServer::baseUrl() const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

}  // namespace shiliu::test
