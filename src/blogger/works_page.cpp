#include "blogger/works_page.h"

#include "text/json_document.h"
#include "video/image_post.h"
#include "video/integer_text.h"
#include "video/video_record.h"

namespace shiliu {

namespace {

// A number member as digits ("" when absent), read as a whole number.
int NumberAt(const JsonDocument& page, const std::string& path) {
  return IntegerOfText(page.GetMember(path).ToText());
}

WorksRow ReadWork(const JsonDocument& page, const std::string& work) {
  WorksRow row;
  row.title = page.GetText(work + ".desc");
  if (row.title.empty()) row.title = kUntitledWork;
  row.coverUrl = page.GetText(work + ".video['origin_cover']['url_list'][0]");
  // Most works carry three play addresses, the third being the one to prefer; image posts
  // carry fewer, their first then being the background music.
  row.videoUrl = page.GetText(work + ".video['play_addr']['url_list'][2]");
  if (row.videoUrl.empty())
    row.videoUrl = page.GetText(work + ".video['play_addr']['url_list'][0]");
  row.musicUrl = page.GetText(work + ".music['play_url'].uri");
  row.imageUrls = ReadPictureAddresses(page, work + ".images", "url_list");
  if (!row.imageUrls.empty()) {
    row.title.insert(0, kImagePostMarker);
    if (row.coverUrl.empty()) row.coverUrl = row.imageUrls.front();
  }
  row.orientation = WorkOrientation(NumberAt(page, work + ".video.height"),
                                    NumberAt(page, work + ".video.width"));
  return row;
}

}  // namespace

std::string FirstWorkId(const JsonDocument& page) {
  return page.GetText("['aweme_list'][0]['aweme_id']");
}

std::vector<WorksRow> ReadWorksPage(const JsonDocument& page) {
  std::vector<WorksRow> rows;
  const int count = page.GetCount("aweme_list");
  for (int j = 0; j < count; ++j) {
    const std::string work = "['aweme_list'][" + std::to_string(j) + "]";
    if (page.GetText(work + "['aweme_id']").empty()) continue;
    rows.push_back(ReadWork(page, work));
  }
  return rows;
}

std::string WorkOrientation(int height, int width) {
  return std::to_string(height > width ? kPortrait : kLandscape);
}

}  // namespace shiliu
