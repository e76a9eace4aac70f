#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "links/site_hosts.h"

namespace shiliu::cli {

// The cookies of a Netscape cookies.txt for the two sites whose cookie the program keeps,
// each as one Cookie header value ("name=value; name=value"), empty when the file holds
// none for that site.
struct SiteCookies {
  std::string douyin;
  std::string bilibili;
};

// Reads the text of a cookies.txt: one cookie a line, seven fields separated by tabs
// (domain, subdomains flag, path, secure, expiry in seconds since 1970, name, value);
// a line starting with "#HttpOnly_" is a cookie of that domain, other lines starting
// with "#" and blank lines are comments. A cookie goes to a site when a browser would send
// it to the site's address in `sites` (its domain is the address's host, or, for a domain
// with a leading "." or the subdomains flag TRUE, one of the host's parent domains) and
// that address may carry the site's cookie (CookieSiteOf). Cookies of other sites, lines
// of fewer fields, cookies expired at `now` (an expiry of 0 is a session cookie) and
// cookies a Cookie header cannot carry as they are (a control character or ";" in the
// name or value, an "=" in the name) are left out.
SiteCookies ReadCookieFile(std::string_view text, const CookieSites& sites,
                           std::int64_t now);

}  // namespace shiliu::cli
