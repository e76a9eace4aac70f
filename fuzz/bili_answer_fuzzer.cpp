// Reads fuzzed text as a Bilibili view answer and as a playurl answer, and chooses the
// streams of what was read. Besides crashes it checks that:
// - text that is no JSON object is refused, and every refusal has a message;
// - a view read as a success has a video id and parts, each with a positive stream id, a
//   number from 1 and sizes in range, a cover that is no plain http address, and a part
//   found for any number;
// - a playurl answer read as a success has streams, each with an address, and the choice
//   takes the best quality among the DASH videos or the first whole file.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "bilibili/bili_streams.h"
#include "bilibili/bili_view.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using fuzz::Check;

bool IsJsonObject(std::string_view text) {
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, false).is_object();
}

template <class T>
void CheckRefusal(const BiliResult<T>& result, bool jsonObject) {
  if (!jsonObject) Check(result.error == BiliError::kBadAnswer);
  if (!result.ok()) Check(!result.message().empty());
}

bool InRange(int value) { return value >= 0 && value <= 1'000'000; }

void CheckView(const BiliResult<BiliVideo>& result) {
  if (!result.ok()) return;
  const BiliVideo& video = result.value;
  Check(!video.bvid.empty() && !video.pages.empty());
  Check(!video.cover.starts_with("http://") && !video.cover.starts_with("//"));
  for (const BiliPage& page : video.pages) {
    Check(page.cid > 0 && page.number >= 1);
    Check(InRange(page.width) && InRange(page.height) && InRange(page.rotate));
    const int orientation = PageOrientation(page);
    Check(orientation == 0 || orientation == 1);
    const BiliPage* found = FindPage(video, page.number);
    Check(found != nullptr && found->number == page.number);
  }
  Check(FindPage(video, 0) == &video.pages.front());
}

void CheckStreams(const BiliResult<BiliStreamSet>& result) {
  const BiliStreamSet& set = result.value;
  const BiliResult<BiliStreamChoice> choice = ChooseStreams(set, StreamPreference{});
  if (!result.ok()) return;
  Check(!set.videos.empty() || !set.durl.empty());
  for (const auto* list : {&set.videos, &set.audios, &set.flac, &set.dolby, &set.durl}) {
    for (const BiliStream& stream : *list) Check(!stream.url.empty());
  }
  Check(choice.ok() && !choice.value.video.url.empty());
  if (set.videos.empty()) {
    Check(choice.value.wholeFile && choice.value.video.url == set.durl.front().url);
    return;
  }
  Check(!choice.value.wholeFile);
  for (const BiliStream& video : set.videos) Check(video.id <= choice.value.video.id);
  const bool hasSound = !set.audios.empty() || !set.flac.empty() || !set.dolby.empty();
  Check(hasSound == !choice.value.audio.url.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const bool jsonObject = IsJsonObject(body);

  const BiliResult<BiliVideo> view = ReadViewAnswer(body);
  CheckRefusal(view, jsonObject);
  CheckView(view);

  const BiliResult<BiliStreamSet> streams = ReadPlayurlAnswer(body);
  CheckRefusal(streams, jsonObject);
  CheckStreams(streams);
  return 0;
}
