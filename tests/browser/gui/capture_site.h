#pragma once

#include <string>

#include "support/test_server.h"

namespace shiliu::test {

// A local site shaped like a blogger's page: "/blogger" loads a profile and the first
// works page by XMLHttpRequest, one more works page each time it is scrolled to the
// bottom, a works page by fetch() and an unrelated answer, and renders every answer
// into its DOM ("#profile", ".page", "#fetched", "#misc"). Its link "#blank" opens
// "/second" in a new window. "/odd" requests the answers of OddCases() (see there),
// "/login" sets cookies and "/whoami" shows the Cookie header it received. "/forger"
// tries to report a made-up works page over the web channel itself.
class CaptureSite {
 public:
  CaptureSite();

  std::string url(const std::string& path) const { return m_server.url(path); }

  static std::string ProfileBody();
  // Works page number `cursor`; "/second" gets page 99.
  static std::string WorksPageBody(int cursor);

 private:
  TestServer m_server;
};

}  // namespace shiliu::test
