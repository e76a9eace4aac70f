/*
 * Reduces a URL to the server it addresses, for counting connections per server.
 */
#include "download/url_host.h"

#include <optional>

#include "links/web_address.h"

namespace shiliu {

std::string HostOf(const std::string& url) {
  const std::optional<WebAddress> address = SplitWebAddress(url);
  if (!address) return url;
  // A colon in the host marks IPv6, which is bracketed so the port's colon stays distinct; port 0
  // is left off.
  const bool ipv6 = address->host.find(':') != std::string::npos;
  std::string server = ipv6 ? "[" + address->host + "]" : address->host;
  if (address->port != 0) server += ":" + std::to_string(address->port);
  return server;
}

}  // namespace shiliu
