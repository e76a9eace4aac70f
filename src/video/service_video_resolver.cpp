/*
 * Resolves a link with one request to the parsing service and turns the answer into a parse
 * outcome. On success it can also fetch the cover to judge the orientation.
 */
#include "video/service_video_resolver.h"

#include "net/url_read.h"
#include "net/web_request.h"
#include "video/image_size.h"
#include "video/service_extraction.h"

namespace shiliu {

VideoParseOutcome ResolveViaService(const std::string& link, const std::string& base,
                                    std::string_view route, CoverPicture cover) {
  WebRequestOptions options;
  options.extraHeaders = std::string(kServiceUserAgentLine);
  WebResponse response = WebRequest(ServiceRequestAddress(base, route, link), options);
  ServiceAnswer answer = ReadServiceAnswer(response.body, route);

  VideoParseOutcome outcome;
  // The answer text is kept even on success. The record keeps whatever fields were read, and the
  // original link is set in both cases.
  outcome.serviceAnswer = std::move(answer.answerText);
  outcome.record = std::move(answer.record);
  outcome.record.originalLink = link;
  if (!answer.ok) {
    outcome.status = VideoParseOutcome::Status::kNoVideoData;
    return outcome;
  }
  outcome.status = VideoParseOutcome::Status::kPublished;
  if (cover == CoverPicture::kSkip) return outcome;
  // With no cover address, coverImage keeps its default, and the orientation is judged from that.
  if (!outcome.record.coverUrl.empty()) outcome.coverImage = ReadUrlBytes(outcome.record.coverUrl);
  outcome.record.orientation = CoverOrientation(outcome.coverImage);
  return outcome;
}

}  // namespace shiliu
