#include "collection/link_resolution.h"

#include "bilibili/bili_list_link.h"
#include "collection/bili_list_listing.h"
#include "collection/collection_extractor.h"
#include "collection/video_parts.h"
#include "links/pasted_link_texts.h"
#include "text/first_web_address.h"
#include "video/bilibili_video_resolver.h"
#include "video/douyin_video_resolver.h"
#include "video/link_route.h"
#include "video/parse_failure_text.h"
#include "video/service_extraction.h"
#include "video/service_video_resolver.h"

namespace shiliu {

namespace {

void Fail(ResolvedLink& resolved, std::string message) {
  resolved.kind = ResolvedLink::Kind::kFailed;
  resolved.message = std::move(message);
}

// A single work's result, or why there is none.
void SingleWork(ResolvedLink& resolved, const VideoParseOutcome& outcome, ResolvedLink::Kind kind) {
  if (outcome.status != VideoParseOutcome::Status::kPublished)
    return Fail(resolved, ParseFailureText(outcome));
  resolved.kind = kind;
  resolved.record = outcome.record;
}

// A Douyin collection read page by page, as the collection window lists it.
void Collection(ResolvedLink& resolved, const LinkSites& sites) {
  CollectionExtractor extractor(
      sites.douyinSite, [&sites] { return sites.douyinCookie; },
      {.summary = [&resolved](const CollectionInfo& info) { resolved.summary = info; },
       .episode =
           [&resolved](const EpisodeRow& row) {
             resolved.items.push_back({row, ""});
           }});
  const CollectionOutcome outcome = extractor.Extract(resolved.link);
  if (outcome == CollectionOutcome::kNotCollection || outcome == CollectionOutcome::kUnreadable) {
    resolved.items.clear();
    // The same words as a video page without data: the page held none of the collection.
    VideoParseOutcome noData;
    noData.status = VideoParseOutcome::Status::kNoVideoData;
    return Fail(resolved, ParseFailureText(noData));
  }
  resolved.kind = ResolvedLink::Kind::kCollection;
}

void Douyin(ResolvedLink& resolved, const LinkSites& sites) {
  const VideoParseOutcome outcome =
      ResolveDouyinVideo(resolved.link, sites.douyinCookie, sites.douyinSite, CoverPicture::kSkip);
  using Status = VideoParseOutcome::Status;
  switch (outcome.status) {
    case Status::kPublished:
      return SingleWork(resolved, outcome,
                        outcome.record.isImagePost() ? ResolvedLink::Kind::kImagePost
                                                     : ResolvedLink::Kind::kVideo);
    case Status::kCollectionLink:
      return Collection(resolved, sites);
    case Status::kNoVideoData:
      if (outcome.collection) return Collection(resolved, sites);
      break;
    case Status::kUserLink:
      resolved.kind = ResolvedLink::Kind::kUserPage;
      resolved.message = kUserPageText;
      return;
    case Status::kNoIdentifier:
    case Status::kUnsupportedLink:
      break;
  }
  Fail(resolved, ParseFailureText(outcome));
}

void BilibiliList(ResolvedLink& resolved, const BiliListLink& list, const LinkSites& sites) {
  const BiliListingEnd end =
      ListBiliList(sites.bilibili, list, resolved.link,
                   {.summary = [&resolved](const CollectionInfo& info) { resolved.summary = info; },
                    .row =
                        [&resolved](const EpisodeRow& row, const std::string& status) {
                          resolved.items.push_back({row, status});
                        }});
  resolved.message = BiliListingMessage(list, end);
  resolved.kind = resolved.items.empty() && !end.ok() ? ResolvedLink::Kind::kFailed
                                                      : ResolvedLink::Kind::kBilibiliList;
}

// A Bilibili video: its parts when it has two or more, else the video itself.
void BilibiliVideo(ResolvedLink& resolved, const LinkSites& sites) {
  const BiliResult<BiliLink> read = ReadVideoLink(sites.bilibili, resolved.link);
  if (!read.ok()) return Fail(resolved, read.message());
  BiliResult<BiliVideo> video = sites.bilibili.video(read.value);
  if (!video.ok()) return Fail(resolved, video.message());
  if (video.value.pages.size() >= 2) {
    resolved.kind = ResolvedLink::Kind::kPartList;
    resolved.summary = PartsSummary(video.value, resolved.link);
    for (const EpisodeRow& part : PartRows(video.value)) resolved.items.push_back({part, ""});
    return;
  }
  // The facts already read serve the single video too: its streams are the one more request,
  // and its part's ids are kept for its side files.
  const BiliPage* page = FindPage(video.value, read.value.page);
  resolved.part = BiliPartIds{video.value.bvid, page->cid, video.value.aid};
  SingleWork(
      resolved,
      BilibiliVideoOutcome(ResolveVideoPart(sites.bilibili, read.value, std::move(video.value)),
                           resolved.link, CoverPicture::kSkip),
      ResolvedLink::Kind::kBilibiliVideo);
}

}  // namespace

ResolvedLink ResolveLink(const std::string& text, const LinkSites& sites) {
  ResolvedLink resolved;
  resolved.link = FirstWebAddress(text);
  if (resolved.link.empty()) {
    Fail(resolved, kNoLinkText);
    return resolved;
  }
  switch (RouteOfLink(resolved.link, !sites.serviceBase.empty())) {
    case LinkRoute::kDouyin:
      Douyin(resolved, sites);
      break;
    case LinkRoute::kBilibiliList:
      BilibiliList(resolved, ReadBiliListLink(resolved.link), sites);
      break;
    case LinkRoute::kBilibiliService:
      SingleWork(resolved,
                 ResolveViaService(resolved.link, sites.serviceBase, kBilibiliServiceRoute,
                                   CoverPicture::kSkip),
                 ResolvedLink::Kind::kBilibiliVideo);
      break;
    case LinkRoute::kBilibili:
      BilibiliVideo(resolved, sites);
      break;
    case LinkRoute::kNone:
      Fail(resolved, kOtherPlatformText);
      break;
  }
  return resolved;
}

}  // namespace shiliu
