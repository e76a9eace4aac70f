#include "video/douyin_extraction.h"

#include "text/json_document.h"
#include "text/text_utils.h"
#include "video/image_post.h"

namespace shiliu {

namespace {

constexpr std::string_view kPageDataStart = "application/json\">";
constexpr std::string_view kPageDataEnd = "</script>";

}  // namespace

std::string DouyinPageAddress(std::string_view site, std::string_view identifier) {
  while (!site.empty() && site.back() == '/') site.remove_suffix(1);
  std::string address(site);
  address += "/discover?modal_id=";
  address += identifier;
  return address;
}

std::optional<VideoRecord> ExtractDouyinPage(std::string_view page) {
  std::string data = TextBetween(page, kPageDataStart, kPageDataEnd);
  if (data.empty()) return std::nullopt;
  JsonDocument document;
  document.Parse(UrlDecode(data, true));
  const std::string playApi = document.GetText("app.videoDetail.video.playApi");
  VideoRecord record;
  // Pictures make an image post whatever else the page holds: such a page's play address
  // is its background music, never a video.
  record.imageUrls = ReadPictureAddresses(document, "app.videoDetail.images", "urlList");
  if (!record.isImagePost()) {
    if (playApi.empty()) return std::nullopt;
    record.videoUrl = "https:" + playApi;
  }
  record.title = document.GetText("app.videoDetail.desc");
  record.author = document.GetText("app.videoDetail.authorInfo.nickname");
  std::string originCover = document.GetText("app.videoDetail.video.originCover");
  if (!originCover.empty()) {
    record.coverUrl = "https:" + originCover;
  } else if (record.isImagePost()) {
    record.coverUrl = record.imageUrls.front();
  } else {
    record.coverUrl = "https:";
  }
  record.musicUrl = document.GetText("app.videoDetail.music.playUrl.uri");
  // An image post's play address is that same music, given without a scheme like a
  // video's; it stands in when the page names no music.
  if (record.musicUrl.empty() && record.isImagePost() && !playApi.empty())
    record.musicUrl = "https:" + playApi;
  return record;
}

}  // namespace shiliu
