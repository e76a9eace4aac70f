/*
 * Runs one global, case-insensitive regex over the text and keeps each match once, checked against
 * those already kept, so first occurrences fix the order; a failed run gives nothing.
 */
#include "text/web_addresses.h"

#include <algorithm>

#include "text/regex_object.h"

namespace shiliu {

std::vector<std::string> AllWebAddresses(const std::string& text) {
  constexpr char kLinkPattern[] = "[a-zA-z]+://[^\\s]*";
  RegexObject regex;
  std::vector<std::string> addresses;
  if (!regex.RunPattern(kLinkPattern, text, false, false, true, true)) return addresses;
  for (int n = 1; n <= regex.MatchCount(); ++n) {
    std::string address = regex.MatchText(n);
    if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
      addresses.push_back(std::move(address));
  }
  return addresses;
}

}  // namespace shiliu
