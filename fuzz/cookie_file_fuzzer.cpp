// Reads fuzzed text as a cookies.txt given to the command-line program, for the public
// sites and for sites configured on this machine. Input layout: the current time in
// seconds, a NUL byte, then the file's text. Besides crashes it checks that:
// - each site's Cookie value is "name=value" pairs joined by "; ", each pair the name and
//   value of one line of the file, so no value makes cookies of its own;
// - no value carries a control character, which a request header could not hold.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cookie_file.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using namespace shiliu::cli;
using fuzz::Check;
using fuzz::TakePart;

// Whether some line has `name` and `value` as its sixth and seventh fields (here: two
// fields after a tab, ending the line or followed by more fields).
bool FileHoldsPair(std::string_view text, std::string_view name, std::string_view value) {
  const std::string fields = "\t" + std::string(name) + "\t" + std::string(value);
  for (size_t at = text.find(fields); at != std::string_view::npos;
       at = text.find(fields, at + 1)) {
    const std::string_view rest = text.substr(at + fields.size());
    if (rest.empty() || rest.starts_with("\n") || rest.starts_with("\r\n") ||
        rest.starts_with("\t") || rest == "\r") {
      return true;
    }
  }
  return false;
}

void CheckHeader(const std::string& header, std::string_view text) {
  for (char c : header) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  std::string_view rest = header;
  while (!rest.empty()) {
    const size_t end = rest.find("; ");
    const std::string_view pair = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    const size_t equals = pair.find('=');
    Check(equals != std::string_view::npos && equals > 0);
    Check(FileHoldsPair(text, pair.substr(0, equals), pair.substr(equals + 1)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view nowText = TakePart(input);
  std::int64_t now = 0;
  std::from_chars(nowText.data(), nowText.data() + nowText.size(), now);

  const CookieSites publicSites{"https://www.douyin.com", "https://api.bilibili.com"};
  const CookieSites localSites{"http://127.0.0.1:8080", "http://localhost:9090"};
  for (const CookieSites& sites : {publicSites, localSites}) {
    const SiteCookies cookies = ReadCookieFile(input, sites, now);
    CheckHeader(cookies.douyin, input);
    CheckHeader(cookies.bilibili, input);
  }
  return 0;
}
