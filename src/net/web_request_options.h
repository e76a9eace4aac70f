#pragma once

#include <string>

namespace shiliu {

// The optional settings of one WebRequest. The defaults give a GET that follows
// redirects, adds the default headers and carries no cookie.
// Designated initializers read well at call sites: {.cookie = &cookie, .noRedirect = true};
// the "{}" on the text fields keeps GCC from warning about the fields such a call leaves out.
struct WebRequestOptions {
  // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT; any other
  // value counts as GET.
  int method = 0;
  // Sent as the request body when bodyBytes is empty.
  std::string bodyText{};
  // When set, the cookie text sent in the "Cookie" header (even when empty). The request
  // writes it back: a leading "Cookie:" is removed and, with mergeCookies, the cookies the
  // response sets are merged in. It must not be used by another thread meanwhile.
  std::string* cookie = nullptr;
  // Header lines "Name: value" separated by CR LF, sent in this order.
  std::string extraHeaders{};
  // When true, a 3xx answer is returned itself instead of being followed.
  bool noRedirect = false;
  // When not empty, sent as the request body instead of bodyText.
  std::string bodyBytes{};
  // "host:port" of a proxy to go through; empty for the system's proxy settings.
  std::string proxy{};
  // Time allowed for each phase (name resolution and connecting, then every wait for
  // data while sending and receiving); values below 1 mean 15, and -1 sets no limit.
  int timeoutSeconds = 15;
  // Credentials, used only together with a proxy. For the proxy (credentialTarget 1) they
  // are sent at once as Basic "Proxy-Authorization"; for the server (0) they answer the
  // server's authentication challenge.
  std::string proxyUser{};
  std::string proxyPassword{};
  int credentialTarget = 1;
  // Merge the cookies the response sets into *cookie.
  bool mergeCookies = true;
  // Complete extraHeaders with the default Accept, Referer, Accept-Language, User-Agent
  // (and for a POST, Content-Type) lines it does not name.
  bool addDefaultHeaders = true;
  // Capitalise every "-"-separated piece of each header name ("user-agent" becomes
  // "User-Agent") and drop lines without ":".
  bool normaliseHeaderNames = true;
};

}  // namespace shiliu
