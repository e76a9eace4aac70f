#include "cli/cookie_file.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "links/web_address.h"

namespace shiliu::cli {

namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Whether a cookie has a name and can travel in a Cookie header as itself: a control
// character cannot be carried (a NUL or line break would end or split the header line),
// a ";" in either part or an "=" in the name would make other cookies of it.
bool FitsCookieHeader(std::string_view name, std::string_view value) {
  const auto plain = [](std::string_view text) {
    for (const char c : text) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ';') return false;
    }
    return true;
  };
  return !name.empty() && plain(name) && plain(value) && name.find('=') == std::string_view::npos;
}

bool Expired(std::string_view expiry, std::int64_t now) {
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), seconds);
  if (error != std::errc() || end != expiry.data() + expiry.size()) return false;
  return seconds != 0 && seconds < now;
}

// Whether a cookie of `domain` goes with requests to `site` of the kind `kind`.
bool SentTo(std::string_view domain, bool subdomains, const std::string& site,
            CookieSite kind, const CookieSites& sites) {
  const std::optional<WebAddress> address = SplitWebAddress(site);
  if (!address || CookieSiteOf(site, sites) != kind) return false;
  return address->host == domain || (subdomains && HostInDomain(address->host, domain));
}

void Append(std::string& header, std::string_view name, std::string_view value) {
  if (!header.empty()) header += "; ";
  header.append(name).append("=").append(value);
}

}  // namespace

SiteCookies ReadCookieFile(std::string_view text, const CookieSites& sites,
                           std::int64_t now) {
  SiteCookies cookies;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, kHttpOnlyPrefix.size()) == kHttpOnlyPrefix) {
      line.remove_prefix(kHttpOnlyPrefix.size());
    } else if (line.empty() || line.front() == '#') {
      continue;
    }
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 7 || !FitsCookieHeader(fields[5], fields[6]) ||
        Expired(fields[4], now)) {
      continue;
    }
    std::string domain(fields[0]);
    const bool subdomains = fields[1] == "TRUE" || (!domain.empty() && domain.front() == '.');
    if (!domain.empty() && domain.front() == '.') domain.erase(0, 1);
    for (char& c : domain) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (SentTo(domain, subdomains, sites.douyin, CookieSite::kDouyin, sites))
      Append(cookies.douyin, fields[5], fields[6]);
    if (SentTo(domain, subdomains, sites.bilibiliApi, CookieSite::kBilibili, sites))
      Append(cookies.bilibili, fields[5], fields[6]);
  }
  return cookies;
}

}  // namespace shiliu::cli
