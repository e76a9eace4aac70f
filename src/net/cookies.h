#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Cookies travel as one flat cookie text: items "name=value" joined by "; ", the form in
// which the user pastes a cookie and in which it is sent in the "Cookie" header.

// Collects the cookies set by a response, in header order, as a cookie text. Only the
// "name=value" part of each "Set-Cookie:" line (any case) is kept; a line without any
// attribute (no ";") contributes nothing. Empty text when the response set none.
std::string ExtractSetCookies(const std::vector<std::string>& headerLines);

// Folds the cookies a response set (newCookies) into the cookie text that was sent
// (oldCookies): new items come first, old items keep their order after them unless a new
// item has the same name, items whose value is "deleted" are dropped and exact repeats
// removed. Both texts are trimmed first; oldCookies receives the merged text, which is
// also returned, and newCookies its trimmed form.
std::string MergeCookies(std::string& oldCookies, std::string& newCookies);

}  // namespace shiliu
