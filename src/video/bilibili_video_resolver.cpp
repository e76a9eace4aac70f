#include "video/bilibili_video_resolver.h"

#include "bilibili/bili_client.h"
#include "bilibili/bili_record.h"
#include "net/url_read.h"

namespace shiliu {

VideoParseOutcome ResolveBilibiliVideo(const std::string& link, const BiliClient& client) {
  VideoParseOutcome outcome;
  outcome.record.originalLink = link;
  const BiliResult<BiliResolution> resolved = ResolveBiliLink(client, link);
  if (!resolved.ok()) {
    outcome.status = VideoParseOutcome::Status::kNoVideoData;
    outcome.failureText = resolved.message();
    return outcome;
  }
  outcome.record = ToVideoRecord(resolved.value, link);
  outcome.status = VideoParseOutcome::Status::kPublished;
  // The picture hosts, like the media hosts, want to see the site as the referrer.
  if (!outcome.record.coverUrl.empty())
    outcome.coverImage = ReadUrlBytes(outcome.record.coverUrl, BiliHeaderText());
  return outcome;
}

}  // namespace shiliu
