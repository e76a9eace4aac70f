#pragma once

#include <string>

namespace shiliu {

// The server a URL addresses, as "host:port" in lower case (the scheme's default port
// when none is given; an IPv6 host in brackets), for counting connections per server.
// The whole URL when SplitWebAddress cannot read it.
std::string HostOf(const std::string& url);

}  // namespace shiliu
