#pragma once

#include <string>

#include "video/video_record.h"

namespace shiliu {

// How a single-video parse ended, and what it found.
struct VideoParseOutcome {
  enum class Status {
    kPublished,     // a result: record and cover picture are filled
    kNoIdentifier,  // the answer to the share link named no video
    kNoVideoData,   // the video page (or the service) gave no play address
  };
  Status status = Status::kNoIdentifier;
  VideoRecord record;         // the original link is always set
  std::string coverImage;     // the cover's bytes; empty when it could not be fetched
  bool collection = false;    // the share link was a collection's
  std::string serviceAnswer;  // the parsing service's answer as text (its route only)
  std::string failureText;    // why a Bilibili link gave no result, for the user
};

}  // namespace shiliu
