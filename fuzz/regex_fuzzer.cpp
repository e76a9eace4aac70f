// Runs the link pattern the windows use over fuzzed subjects, with the options taken from
// the first byte. Besides crashes, sanitizer reports and slow units it checks that every
// match is a piece of the subject, in order, whose scheme is made of "A".."z" and holds
// no ASCII white space, and that the match list answers like a list.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/regex_object.h"
#include "text/utf8_scan.h"

#include "fuzz_input.h"

namespace {

using shiliu::fuzz::Check;

// Ignoring case, Unicode folds the long s (U+017F) with "s" and the Kelvin sign (U+212A)
// with "k", and the engine follows it.
bool IsSchemeChar(char32_t c, bool caseSensitive) {
  return (c >= 'A' && c <= 'z') || (!caseSensitive && (c == 0x17F || c == 0x212A));
}

bool IsScheme(const std::string& scheme, bool caseSensitive) {
  if (scheme.empty()) return false;
  for (size_t pos = 0; pos < scheme.size();) {
    const shiliu::Utf8Char c = shiliu::DecodeUtf8(scheme, pos);
    if (!c.valid || !IsSchemeChar(c.codePoint, caseSensitive)) return false;
    pos += c.length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string subject(reinterpret_cast<const char*>(data) + 1, size - 1);

  shiliu::RegexObject regex;
  const bool caseSensitive = flags & 1;
  const bool global = flags & 4;
  Check(regex.RunPattern("[a-zA-z]+://[^\\s]*", subject, caseSensitive, flags & 2, global,
                         flags & 8));
  const int count = regex.MatchCount();
  Check(count >= 0 && (global || count <= 1));
  size_t searchFrom = 0;
  for (int n = 1; n <= count; ++n) {
    const std::string match = regex.MatchText(n);
    const size_t at = subject.find(match, searchFrom);
    Check(at != std::string::npos);
    searchFrom = at + match.size();
    const size_t scheme = match.find("://");
    Check(scheme != std::string::npos && IsScheme(match.substr(0, scheme), caseSensitive));
    Check(match.find_first_of(" \t\n\r\f\v") == std::string::npos);
  }
  Check(regex.MatchText(0).empty() && regex.MatchText(count + 1).empty());
  return 0;
}
