#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shiliu {

// The request-header text of a web request is a list of "Name: value" lines separated by
// CR LF. These functions turn the caller's header text into the header fields sent.

// Appends the default header lines that the text does not already name (searched
// without case, anywhere in the text), in this order: "Accept: */*", "Referer: "
// followed by address, "Accept-Language: zh-cn", a "User-Agent" line and, for a POST,
// "Content-Type: application/x-www-form-urlencoded". Each is appended after a line break,
// so an empty text gets a leading empty line.
std::string AddDefaultHeaders(std::string_view headers, std::string_view address, bool isPost);

// Rebuilds the text line by line: lines without ":" are dropped, and in the others every
// "-"-separated piece of the name starts with an upper-case letter ("user-agent: x"
// becomes "User-Agent: x"); the rest of each line stays as it is.
std::string NormaliseHeaderNames(std::string_view headers);

// Removes every "Cookie:" (any case) from a cookie text, so that a pasted header line
// becomes a plain cookie text.
std::string StripCookiePrefix(std::string_view cookie);

// The fields to send, as "Name: value" with both parts trimmed, in the order of the lines.
// Empty lines, lines without ":", "Connection: keep-alive" (connections are kept alive
// anyway) and lines that are not valid header fields are left out.
std::vector<std::string> HeaderFieldsToSend(std::string_view headers);

}  // namespace shiliu
