#include "links/redirect_targets.h"

#include <algorithm>

#include "links/web_address.h"
#include "net/header_text.h"
#include "text/first_web_address.h"
#include "text/text_utils.h"

namespace shiliu {
namespace {

constexpr std::string_view kLocation = "location:";

std::string LocationOf(std::string_view headers) {
  for (const std::string& line : SplitHeaderLines(headers)) {
    if (StartsWithNoCase(line, kLocation)) return TrimSpaces(line.substr(kLocation.size()));
  }
  return {};
}

std::string BodyTarget(const std::string& body) {
  std::string address = FirstWebAddress(body);
  address.resize(std::min(address.size(), address.find_first_of("\"'<>")));
  return ReplacePairs(address, {{"&amp;", "&"}});
}

}  // namespace

std::vector<std::string> RedirectTargets(const WebResponse& answer, std::string_view requested) {
  if (answer.status < 300 || answer.status > 399) return {};
  std::vector<std::string> targets;
  if (std::string location = LocationOf(answer.headers); !location.empty())
    targets.push_back(AbsoluteAddress(location, requested));
  if (std::string body = BodyTarget(answer.body); !body.empty()) targets.push_back(body);
  return targets;
}

}  // namespace shiliu
