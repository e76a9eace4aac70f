#pragma once

#include <string>

namespace shiliu {

// The server a URL addresses, as "host:port" in lower case (the scheme's default port
// when none is given), for counting connections per server. The whole URL when it
// cannot be read.
std::string HostOf(const std::string& url);

}  // namespace shiliu
