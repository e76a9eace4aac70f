#pragma once

#include <string>

#include "links/douyin_link.h"
#include "video/video_record.h"

namespace shiliu {

// Whether a resolver fetches the cover picture of its result: the windows show it and
// judge the orientation by it; a caller that shows no picture (the command line) spares
// the request, and its result then counts as portrait.
enum class CoverPicture { kFetch, kSkip };

// How a single-video parse ended, and what it found.
struct VideoParseOutcome {
  enum class Status {
    kPublished,        // a result: record and cover picture are filled
    kNoIdentifier,     // the answer to the share link named no video
    kNoVideoData,      // the video page (or the service) gave no play address
    kCollectionLink,   // a collection found by the link forms: the collection window takes it
    kUserLink,         // a blogger's page: the home window visits it (link.id is the sec_uid)
    kUnsupportedLink,  // understood but not parsed here: link.what names it
  };
  Status status = Status::kNoIdentifier;
  VideoRecord record;         // the original link is always set
  std::string coverImage;     // the cover's bytes; empty when it could not be fetched
  bool collection = false;    // the share link was a collection's
  std::string serviceAnswer;  // the parsing service's answer as text (its route only)
  std::string failureText;    // why a Bilibili link gave no result, for the user
  DouyinLink link;            // what the link reader made of the share link (抖音 route)
};

}  // namespace shiliu
