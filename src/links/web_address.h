#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shiliu {

// The parts of a web address the link rules and the site rules look at.
struct WebAddress {
  std::string scheme;  // lower case, e.g. "https"
  // Lower case, without user, port, brackets or a final dot: "www.douyin.com", "::1".
  std::string host;
  // The port given, else the scheme's own (80 for http, 443 for https); 0 for another
  // scheme without one.
  int port = 0;
  std::string origin;  // scheme, "://", user, host and port as written, in lower case
  std::string path;    // from the first "/" after the host up to "?" or "#"; may be empty
  std::string query;   // after "?" up to "#", without the "?"
};

// Splits "scheme://[user@]host[:port][/path][?query][#fragment]"; the host ends at the
// first "/", "?" or "#", as it does for the request itself, and may be an IPv6 address in
// brackets. Nothing when the text has no "://", or its server part is not one a request
// could go to unambiguously: no host, more than one "@", a backslash, a port that is not
// a number up to 65535, an empty label ("a..b"), or ASCII characters other than letters,
// digits, "-", "_" and "." in the host ("%", a space...). Host bytes beyond ASCII stay.
std::optional<WebAddress> SplitWebAddress(std::string_view address);

// The value of the first "name=value" pair of a query (pairs separated by "&"), as it
// stands, without percent-decoding; empty when the name is not there.
std::string QueryValue(std::string_view query, std::string_view name);

// A relative redirect target ("/path?query") made absolute against the address that was
// asked for; an absolute one unchanged.
std::string AbsoluteAddress(std::string_view target, std::string_view requested);

}  // namespace shiliu
