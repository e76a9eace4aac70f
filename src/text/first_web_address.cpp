#include "text/first_web_address.h"

#include "text/regex_object.h"

namespace shiliu {

std::string FirstWebAddress(const std::string& text) {
  constexpr char kLinkPattern[] = "[a-zA-z]+://[^\\s]*";
  RegexObject regex;
  if (!regex.RunPattern(kLinkPattern, text, false, false, true, true)) return {};
  return regex.MatchCount() > 0 ? regex.MatchText(1) : std::string();
}

}  // namespace shiliu
