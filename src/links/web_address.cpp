#include "links/web_address.h"

#include <algorithm>
#include <cctype>

namespace shiliu {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The host of an authority "user@host:port" or "[v6]:port".
std::string_view HostOf(std::string_view authority) {
  if (size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    return authority.substr(1, close == std::string_view::npos ? close : close - 1);
  }
  return authority.substr(0, authority.find(':'));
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
  parts.host = Lower(HostOf(authority));
  if (parts.host.empty()) return std::nullopt;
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
