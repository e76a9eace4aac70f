/*
 * Reads entry index of a parsed collection page's episode window. It gives a completeness test, a
 * list row and a key for spotting repeats. All three build the same entry path and read through
 * GetText, so a member the page lacks reads as empty text and an empty result stands for "absent"
 * throughout.
 */
#include "collection/episode_reader.h"

#include <string>

#include "text/json_document.h"
#include "text/text_utils.h"
#include "video/image_post.h"
#include "video/integer_text.h"
#include "video/video_record.h"

namespace shiliu {
namespace {

constexpr char kUntitled[] = "无题";

// For example, index 2 gives "mixInfo.data[2]", to which each reader appends a member path.
std::string EntryPath(int index) { return "mixInfo.data[" + std::to_string(index) + "]"; }

// Pictures are read from the entry's "images" array, taking "urlList" of each; the result is empty
// for a plain video.
std::vector<std::string> PicturesOf(const JsonDocument& page, const std::string& entry) {
  return ReadPictureAddresses(page, entry + ".images", "urlList");
}

}  // namespace

bool HasEpisode(const JsonDocument& page, int index) {
  const std::string entry = EntryPath(index);
  // A video needs both addresses; an entry with only one of them counts only if it has pictures.
  return (!page.GetText(entry + ".video.playAddr[0].src").empty() &&
          !page.GetText(entry + ".video.playApi").empty()) ||
         !PicturesOf(page, entry).empty();
}

EpisodeRow ReadEpisode(const JsonDocument& page, int index) {
  const std::string entry = EntryPath(index);
  EpisodeRow row;
  // A description of emoji or punctuation only cleans to nothing; that stays empty.
  const std::string description = page.GetText(entry + ".desc");
  row.title = description.empty() ? kUntitled : CleanTitle(description);
  row.coverUrl = page.GetText(entry + ".video.originCoverUrlList[0]");
  // The page gives both video addresses without a scheme.
  std::string video = page.GetText(entry + ".video.playApi");
  if (video.empty()) video = page.GetText(entry + ".video.playAddr[0].src");
  // The prefix is added unconditionally, so an entry with neither address still gets "https:"
  // alone; only an image post without a video has it cleared below.
  row.videoUrl = "https:" + video;
  row.musicUrl = page.GetText(entry + ".music.playUrl.uri");
  row.imageUrls = PicturesOf(page, entry);
  if (!row.imageUrls.empty()) {
    // The marker goes in front of the title already chosen, "无题" included.
    row.title.insert(0, kImagePostMarker);
    if (video.empty()) row.videoUrl.clear();
    if (row.coverUrl.empty()) row.coverUrl = row.imageUrls.front();
  }
  const int width = IntegerOfText(page.GetText(entry + ".video.width"));
  const int height = IntegerOfText(page.GetText(entry + ".video.height"));
  // Equal sides, or both missing (0 and 0), give portrait; for example 1920 by 1080 is landscape,
  // and 1080 by 1920 is portrait.
  row.orientation = std::to_string(width > height ? kLandscape : kPortrait);
  return row;
}

std::string EpisodeKey(const JsonDocument& page, int index) {
  const std::string entry = EntryPath(index);
  std::string key = page.GetText(entry + ".awemeId");
  // Fallback order: awemeId, then playApi, then the first play address.
  if (key.empty()) key = page.GetText(entry + ".video.playApi");
  if (key.empty()) key = page.GetText(entry + ".video.playAddr[0].src");
  return key;
}

}  // namespace shiliu
