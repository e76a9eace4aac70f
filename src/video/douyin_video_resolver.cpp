#include "video/douyin_video_resolver.h"

#include <optional>

#include "links/share_link_reader.h"
#include "net/url_read.h"
#include "video/douyin_extraction.h"
#include "video/douyin_request.h"
#include "video/image_size.h"

namespace shiliu {

namespace {

// The status of a link that is no work to parse here; nullopt for a work, and for a
// collection cut from the answer, whose video page is asked for as it always was.
std::optional<VideoParseOutcome::Status> StatusWithoutPage(const DouyinLink& link) {
  switch (link.kind) {
    case LinkKind::kWork:
      return std::nullopt;
    case LinkKind::kCollection:
      if (link.byMarkerCut) return std::nullopt;
      return VideoParseOutcome::Status::kCollectionLink;
    case LinkKind::kUser:
      return VideoParseOutcome::Status::kUserLink;
    case LinkKind::kUnsupported:
      return VideoParseOutcome::Status::kUnsupportedLink;
    case LinkKind::kUnknown:
      break;
  }
  return VideoParseOutcome::Status::kNoIdentifier;
}

}  // namespace

VideoParseOutcome ResolveDouyinVideo(const std::string& link, std::string cookie,
                                     const std::string& site, CoverPicture cover) {
  VideoParseOutcome outcome;
  outcome.record.originalLink = link;
  outcome.link =
      ReadShareLink(link, kVideoWindowCuts, [&cookie, &site](const std::string& address) {
        return DouyinRequest(address, cookie, site);
      });
  if (std::optional<VideoParseOutcome::Status> status = StatusWithoutPage(outcome.link)) {
    outcome.status = *status;
    return outcome;
  }
  outcome.collection = outcome.link.kind == LinkKind::kCollection;

  std::string page = DouyinRequest(DouyinPageAddress(site, outcome.link.id), cookie, site).body;
  std::optional<VideoRecord> found = ExtractDouyinPage(page);
  if (!found) {
    outcome.status = VideoParseOutcome::Status::kNoVideoData;
    return outcome;
  }
  outcome.status = VideoParseOutcome::Status::kPublished;
  found->originalLink = link;
  outcome.record = std::move(*found);
  if (cover == CoverPicture::kSkip) return outcome;
  outcome.coverImage = ReadUrlBytes(outcome.record.coverUrl);
  outcome.record.orientation = CoverOrientation(outcome.coverImage);
  return outcome;
}

}  // namespace shiliu
