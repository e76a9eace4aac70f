#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shiliu {

// The parts of a web address the link rules look at.
struct WebAddress {
  std::string scheme;  // lower case, e.g. "https"
  std::string host;    // lower case, without user, port or brackets
  std::string origin;  // scheme, "://", host and port as written: what "same site" compares
  std::string path;    // from the first "/" after the host up to "?" or "#"; may be empty
  std::string query;   // after "?" up to "#", without the "?"
};

// Splits "scheme://host[:port][/path][?query][#fragment]". Nothing when the text has no
// "://" or no host.
std::optional<WebAddress> SplitWebAddress(std::string_view address);

// The value of the first "name=value" pair of a query (pairs separated by "&"), as it
// stands, without percent-decoding; empty when the name is not there.
std::string QueryValue(std::string_view query, std::string_view name);

// A relative redirect target ("/path?query") made absolute against the address that was
// asked for; an absolute one unchanged.
std::string AbsoluteAddress(std::string_view target, std::string_view requested);

}  // namespace shiliu
