#include "video/douyin_video_resolver.h"

#include "links/marker_cuts.h"
#include "net/url_read.h"
#include "net/web_request.h"
#include "video/douyin_extraction.h"
#include "video/image_size.h"

namespace shiliu {

namespace {

std::string DouyinPageText(const std::string& address, std::string& cookie) {
  WebRequestOptions options;
  options.cookie = &cookie;
  options.extraHeaders = std::string(kDouyinUserAgentLine);
  options.noRedirect = true;
  return WebRequest(address, options).body;
}

}  // namespace

VideoParseOutcome ResolveDouyinVideo(const std::string& link, std::string cookie,
                                     const std::string& site) {
  VideoParseOutcome outcome;
  outcome.record.originalLink = link;
  std::optional<DouyinLink> target = CutMarkers(DouyinPageText(link, cookie), kVideoWindowCuts);
  if (!target) return outcome;
  outcome.collection = target->kind == LinkKind::kCollection;

  std::string page = DouyinPageText(DouyinPageAddress(site, target->id), cookie);
  std::optional<VideoRecord> found = ExtractDouyinPage(page);
  if (!found) {
    outcome.status = VideoParseOutcome::Status::kNoVideoData;
    return outcome;
  }
  outcome.status = VideoParseOutcome::Status::kPublished;
  found->originalLink = link;
  outcome.record = std::move(*found);
  outcome.coverImage = ReadUrlBytes(outcome.record.coverUrl);
  outcome.record.orientation = CoverOrientation(outcome.coverImage);
  return outcome;
}

}  // namespace shiliu
