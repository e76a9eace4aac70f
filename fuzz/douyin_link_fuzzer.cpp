// Reads fuzzed clipboard text as every window's intake does (its first web address, then
// the share link reader) against fuzzed answers of the short-link site.
// Input layout: one flags byte, the clipboard text, a NUL byte, then for each request in
// turn its header lines, a NUL byte and its body, a NUL byte (missing parts are empty).
// Flags: bit 0 the collection window's cuts instead of the video window's; bits 1-2 the
// status of every answer (302, 301, 200, or 0 for no answer).
// Besides crashes it checks that:
// - no more than kMaxShortLinkHops requests go out, the first for the pasted link, and
//   none for a link that names another site;
// - what was found fits its kind: ids of the link forms are 15 to 20 digits, a sec_uid is
//   letters, digits, "_" and "-", a cut id is a piece of an answer's body, an unsupported
//   link says what it is, and an unknown one carries nothing;
// - a split web address has a lower-case scheme and host, and its origin starts with them.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "links/link_forms.h"
#include "links/share_link_reader.h"
#include "links/web_address.h"
#include "text/first_web_address.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using fuzz::Check;
using fuzz::TakePart;

bool AllOf(std::string_view text, bool (*allowed)(char)) {
  return std::all_of(text.begin(), text.end(), allowed);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSecUidChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

bool HasNoUpperAscii(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void CheckSplit(std::string_view address) {
  const auto parts = SplitWebAddress(address);
  if (!parts) return;
  Check(!parts->scheme.empty() && !parts->host.empty());
  Check(HasNoUpperAscii(parts->scheme) && HasNoUpperAscii(parts->host));
  Check(parts->origin.starts_with(parts->scheme + "://"));
  Check(parts->path.empty() || parts->path.front() == '/');
  Check(parts->path.find_first_of("?#") == std::string::npos);
}

void CheckFound(const DouyinLink& link, const std::vector<WebResponse>& answered) {
  switch (link.kind) {
    case LinkKind::kWork:
    case LinkKind::kCollection:
      Check(link.what.empty() && !link.otherSite && !link.id.empty());
      if (link.byMarkerCut) {
        Check(std::any_of(answered.begin(), answered.end(), [&](const WebResponse& answer) {
          return answer.body.find(link.id) != std::string::npos;
        }));
      } else {
        Check(link.id.size() >= 15 && link.id.size() <= 20 && AllOf(link.id, IsDigit));
      }
      break;
    case LinkKind::kUser:
      Check(!link.byMarkerCut && !link.otherSite && link.what.empty());
      Check(!link.id.empty() && AllOf(link.id, IsSecUidChar));
      break;
    case LinkKind::kUnsupported:
      Check(!link.byMarkerCut && link.id.empty() && !link.what.empty());
      break;
    case LinkKind::kUnknown:
      Check(link == DouyinLink{});
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string clipboard(TakePart(input));
  constexpr int kStatuses[] = {302, 301, 200, 0};
  const int status = kStatuses[(flags >> 1) & 3];
  std::vector<WebResponse> answers;
  while (!input.empty()) {
    WebResponse answer;
    answer.status = status;
    answer.headers = TakePart(input);
    answer.body = TakePart(input);
    answers.push_back(std::move(answer));
  }

  const std::string link = FirstWebAddress(clipboard);
  CheckSplit(clipboard);
  CheckSplit(link);
  CheckFound(ReadLinkForm(clipboard), {});

  std::vector<std::string> asked;
  std::vector<WebResponse> answered;
  const FetchAnswer fetch = [&](const std::string& address) {
    const size_t turn = asked.size();
    asked.push_back(address);
    CheckSplit(address);
    WebResponse answer = turn < answers.size() ? answers[turn] : WebResponse{};
    answered.push_back(answer);
    return answer;
  };
  const std::span<const MarkerCut> cuts = (flags & 1)
                                              ? std::span<const MarkerCut>(kCollectionWindowCuts)
                                              : std::span<const MarkerCut>(kVideoWindowCuts);
  const DouyinLink found = ReadShareLink(link, cuts, fetch);

  Check(asked.size() <= static_cast<size_t>(kMaxShortLinkHops));
  const DouyinLink pasted = ReadLinkForm(link);
  if (pasted.otherSite) {
    Check(asked.empty() && found == pasted);
  } else {
    Check(!asked.empty() && asked.front() == link);
  }
  for (size_t n = 1; n < asked.size(); ++n) Check(IsShortLink(asked[n], asked[n - 1]));
  CheckFound(found, answered);
  return 0;
}
