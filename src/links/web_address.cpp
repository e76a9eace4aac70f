#include "links/web_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace shiliu {
namespace {

constexpr int kHighestPort = 65535;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Letters, digits, "-", "_", "." and the bytes of names written in other scripts.
bool IsNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_' || c == '.';
}

bool IsHostName(std::string_view host) {
  return !host.empty() && host.front() != '.' && host.back() != '.' &&
         host.find("..") == std::string_view::npos &&
         std::all_of(host.begin(), host.end(), IsNameByte);
}

bool IsIpv6Address(std::string_view host) {
  return host.find(':') != std::string_view::npos &&
         std::all_of(host.begin(), host.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
         });
}

// The port written after the host, or the scheme's own when none is written.
std::optional<int> PortNumber(std::string_view text, std::string_view scheme) {
  if (text.empty()) return scheme == "http" ? 80 : scheme == "https" ? 443 : 0;
  const bool digits = std::all_of(
      text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  int port = 0;
  if (!digits || text.size() > 5) return std::nullopt;
  std::from_chars(text.data(), text.data() + text.size(), port);
  if (port > kHighestPort) return std::nullopt;
  return port;
}

struct Server {
  std::string host;
  int port = 0;
};

// The host and port of an authority "[user@]host[:port]" or "[user@][v6][:port]".
std::optional<Server> ReadServer(std::string_view authority, std::string_view scheme) {
  // Readers disagree on which "@" ends the user part and on whether a backslash ends the
  // server part; an address that depends on either names no server.
  if (authority.find('\\') != std::string_view::npos) return std::nullopt;
  if (const size_t at = authority.find('@'); at != std::string_view::npos) {
    if (authority.find('@', at + 1) != std::string_view::npos) return std::nullopt;
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return std::nullopt;
    if (!after.empty()) port = after.substr(1);
    if (!IsIpv6Address(host)) return std::nullopt;
  } else {
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    // "www.douyin.com." is the same name written fully qualified.
    if (host.ends_with('.')) host.remove_suffix(1);
    if (!IsHostName(host)) return std::nullopt;
  }
  const std::optional<int> number = PortNumber(port, scheme);
  if (!number) return std::nullopt;
  return Server{Lower(host), *number};
}

}  // namespace

std::optional<WebAddress> SplitWebAddress(std::string_view address) {
  const size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
  WebAddress parts;
  parts.scheme = Lower(address.substr(0, schemeEnd));
  std::string_view rest = address.substr(schemeEnd + 3);
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const size_t authorityEnd = rest.find_first_of("/?");
  const std::string_view authority = rest.substr(0, authorityEnd);
  std::optional<Server> server = ReadServer(authority, parts.scheme);
  if (!server) return std::nullopt;
  parts.host = std::move(server->host);
  parts.port = server->port;
  parts.origin = parts.scheme + "://" + Lower(authority);
  if (authorityEnd == std::string_view::npos) return parts;
  rest.remove_prefix(authorityEnd);
  const size_t question = rest.find('?');
  parts.path = std::string(rest.substr(0, question));
  if (question != std::string_view::npos) parts.query = std::string(rest.substr(question + 1));
  return parts;
}

std::string QueryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
        pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

std::string AbsoluteAddress(std::string_view target, std::string_view requested) {
  if (target.empty() || target.front() != '/' || target.starts_with("//"))
    return std::string(target);
  const std::optional<WebAddress> base = SplitWebAddress(requested);
  return base ? base->origin + std::string(target) : std::string(target);
}

}  // namespace shiliu
