// Reads fuzzed pasted text as a Bilibili link, and asks whether the B站 route takes it.
// Besides crashes it checks that what was read fits its kind: a video names either a
// "BV" id of ten letters or digits or a positive aid, and a part from 1; a short link
// has a key of letters, digits, "-" and "_"; anything else carries nothing.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bilibili/bili_link.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using fuzz::Check;

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool IsVideoId(const BiliLink& link) {
  if (link.bvid.empty()) return link.aid > 0;
  return link.aid == 0 && link.bvid.size() == 12 && link.bvid.starts_with("BV") &&
         std::all_of(link.bvid.begin(), link.bvid.end(), IsAlnum);
}

bool IsShortKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(),
                                     [](char c) { return IsAlnum(c) || c == '-' || c == '_'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const BiliLink link = ReadBiliLink(text);
  switch (link.kind) {
    case BiliLink::Kind::kVideo:
      Check(IsVideoId(link) && link.page >= 1 && link.shortKey.empty());
      break;
    case BiliLink::Kind::kShort:
      Check(IsShortKey(link.shortKey) && link.bvid.empty() && link.aid == 0 && link.page == 1);
      break;
    case BiliLink::Kind::kNone:
    case BiliLink::Kind::kPaidContent:
      Check(link.bvid.empty() && link.aid == 0 && link.page == 1 && link.shortKey.empty());
      break;
  }
  IsBiliRouteAddress(text);
  return 0;
}
