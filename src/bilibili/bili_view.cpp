/*
 * Turns a view answer into a BiliVideo and answers two questions about its parts. ReadViewAnswer
 * checks the answer's code first, refuses a redirect to a paid page, then copies the video's facts
 * and its parts; PageOrientation and FindPage then work only on the parts it kept.
 */
#include "bilibili/bili_view.h"

#include "bilibili/bili_answer.h"
#include "bilibili/bili_list_page.h"
#include "video/video_record.h"

namespace shiliu {
namespace {

// A value outside 0 to 1,000,000 reads as 0, so the cast to int never overflows and a negative
// size or number never gets through.
int SmallInteger(const nlohmann::json& object, const char* name) {
  const std::int64_t value = IntegerMember(object, name);
  return value >= 0 && value <= 1'000'000 ? static_cast<int>(value) : 0;
}

BiliPage ReadPage(const nlohmann::json& entry) {
  BiliPage page;
  page.cid = IntegerMember(entry, "cid");
  page.number = SmallInteger(entry, "page");
  page.title = TextMember(entry, "part");
  const nlohmann::json& dimension = ObjectMember(entry, "dimension");
  page.width = SmallInteger(dimension, "width");
  page.height = SmallInteger(dimension, "height");
  page.rotate = SmallInteger(dimension, "rotate");
  return page;
}

bool LeadsToPaidPage(const std::string& address) {
  return address.find("/bangumi/") != std::string::npos ||
         address.find("/cheese/") != std::string::npos;
}

}  // namespace

BiliResult<BiliVideo> ReadViewAnswer(std::string_view body) {
  BiliResult<BiliVideo> result;
  const nlohmann::json answer = ParseBiliAnswer(body);
  result.error = BiliAnswerError(answer, &result.apiCode);
  if (!result.ok()) return result;

  const nlohmann::json& data = ObjectMember(answer, "data");
  if (LeadsToPaidPage(TextMember(data, "redirect_url"))) {
    result.error = BiliError::kPaidContent;
    return result;
  }
  BiliVideo& video = result.value;
  video.bvid = TextMember(data, "bvid");
  video.aid = IntegerMember(data, "aid");
  video.title = TextMember(data, "title");
  video.cover = HttpsAddress(TextMember(data, "pic"));
  video.owner = TextMember(ObjectMember(data, "owner"), "name");
  for (const nlohmann::json& entry : ArrayMember(data, "pages")) {
    BiliPage page = ReadPage(entry);
    // A part without a positive cid cannot be asked for in playurl and is dropped; the numbering
    // below then counts only the kept parts.
    if (page.cid > 0) video.pages.push_back(std::move(page));
  }
  // Numbers missing from an answer follow the order of the list.
  for (size_t i = 0; i < video.pages.size(); ++i) {
    // Example: a kept part at index 2 whose "page" read as 0 becomes number 3.
    if (video.pages[i].number < 1) video.pages[i].number = static_cast<int>(i) + 1;
  }
  if (video.bvid.empty() || video.pages.empty()) result.error = BiliError::kBadAnswer;
  return result;
}

int PageOrientation(const BiliPage& page) {
  const bool turned = page.rotate == 1;
  const int width = turned ? page.height : page.width;
  const int height = turned ? page.width : page.height;
  return width > height ? kLandscape : kPortrait;
}

const BiliPage* FindPage(const BiliVideo& video, int number) {
  for (const BiliPage& page : video.pages) {
    if (page.number == number) return &page;
  }
  // A number that matches no part still yields a part to fetch, so only an empty parts list gives
  // nullptr.
  return video.pages.empty() ? nullptr : &video.pages.front();
}

}  // namespace shiliu
