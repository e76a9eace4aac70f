#include "video/bilibili_video_resolver.h"

#include "bilibili/bili_record.h"
#include "net/url_read.h"

namespace shiliu {

VideoParseOutcome ResolveBilibiliVideo(const std::string& link, const BiliClient& client,
                                       CoverPicture cover) {
  return BilibiliVideoOutcome(ResolveBiliLink(client, link), link, cover);
}

VideoParseOutcome BilibiliVideoOutcome(const BiliResult<BiliResolution>& resolved,
                                       const std::string& link, CoverPicture cover) {
  VideoParseOutcome outcome;
  outcome.record.originalLink = link;
  if (!resolved.ok()) {
    outcome.status = VideoParseOutcome::Status::kNoVideoData;
    outcome.failureText = resolved.message();
    return outcome;
  }
  outcome.record = ToVideoRecord(resolved.value, link);
  outcome.status = VideoParseOutcome::Status::kPublished;
  // The picture hosts, like the media hosts, want to see the site as the referrer.
  if (cover == CoverPicture::kFetch && !outcome.record.coverUrl.empty())
    outcome.coverImage = ReadUrlBytes(outcome.record.coverUrl, BiliHeaderText());
  return outcome;
}

}  // namespace shiliu
